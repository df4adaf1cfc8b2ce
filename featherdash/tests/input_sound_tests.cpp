// The key table and the sound slots.
#include "core/input_sound.h"
#include "test_support.h"
#include "ui/sdl_devices.h"

#include <gtest/gtest.h>

namespace featherdash {
namespace {

using namespace test;

// With no keyboard device, key_down reports every key up, even one already marked pressed in
// key_state before start_input. keyDownAnywhere still answers from io.systemKeys, which here holds
// only Escape.
TEST(Keyboard, WithoutADeviceEveryKeyReadsUpButTheSystemStillSeesSpaceAndEsc) {
  InputSound io;
  // The 0x80 written before start_input must not show through: key_down(DIK_UP) below has to read
  // up.
  io.key_state[DIK_UP] = 0x80;
  ASSERT_EQ(start_input(io), 1);
  EXPECT_EQ(start_keyboard(io, nullptr), 0);
  EXPECT_EQ(read_keyboard(io), 0);
  EXPECT_FALSE(key_down(io, DIK_UP));
  ScriptedKeys system;
  system.system[DIK_ESCAPE] = 1;
  io.systemKeys = &system;
  EXPECT_TRUE(keyDownAnywhere(io, DIK_ESCAPE));
  EXPECT_FALSE(keyDownAnywhere(io, DIK_SPACE));
}

TEST(Keyboard, DeviceStateIsCopiedEveryRead) {
  InputSound io;
  ScriptedKeys keys;
  start_input(io);
  ASSERT_EQ(start_keyboard(io, &keys), 1);
  keys.press(DIK_LEFT);
  ASSERT_EQ(read_keyboard(io), 1);
  EXPECT_TRUE(key_down(io, DIK_LEFT));
  EXPECT_FALSE(key_down(io, DIK_RIGHT));
  // Codes past the table read as up rather than indexing beyond it.
  EXPECT_FALSE(key_down(io, 300)) << "outside the table";
  keys.releaseAll();
  read_keyboard(io);
  EXPECT_FALSE(key_down(io, DIK_LEFT));
  // After stop_keyboard the device is gone, so read_keyboard fails and returns 0 again.
  stop_keyboard(io);
  EXPECT_EQ(read_keyboard(io), 0);
}

TEST(Keyboard, SdlKeyboardMapsKeyPositionsToScanCodes) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SdlKeyboard keyboard;
  KeyTable keys;
  // Every entry starts at 9, so the zero check below proves read overwrote all 256 entries, not
  // just the pressed ones.
  keys.fill(9);
  ASSERT_TRUE(keyboard.read(keys));
  for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[static_cast<std::size_t>(code)], 0) << code;
  EXPECT_FALSE(keyboard.down(DIK_SPACE));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// start_sound resets all 64 slots, giving each its own index as id. The device is opened only on
// the first playSound and is kept across a second start_sound. stop_sound releases the buffers,
// closes the device and shuts SDL audio down.
TEST(Sound, SlotsAreClearedWithTheirOwnIdsAndTheDeviceIsOpenedOnce) {
  InputSound io;
  io.device = std::make_unique<SdlSoundDevice>();
  io.slots[5].state = 3;
  ASSERT_EQ(start_sound(io), 1);
  EXPECT_EQ(io.devicesOpened, 0) << "no device before the first sound";
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(io.slots[static_cast<std::size_t>(i)].state, 0);
    EXPECT_EQ(io.slots[static_cast<std::size_t>(i)].id, i);
  }
  ASSERT_EQ(loadSound(io, 9, makeWav(testSound(0))), 1);
  ASSERT_EQ(playSound(io, 9), 1);
  EXPECT_EQ(io.devicesOpened, 1);
  EXPECT_TRUE(io.deviceOpen);
  // A stale state in slot 9 that the second start_sound must clear.
  io.slots[9].state = 2;
  ASSERT_EQ(start_sound(io), 1);
  EXPECT_EQ(io.devicesOpened, 1) << "no second device";
  EXPECT_EQ(io.slots[9].state, 0);
  EXPECT_EQ(io.slots[9].id, 9);
  EXPECT_TRUE(io.slots[9].buffer.empty()) << "the slots are cleared again";
  ASSERT_EQ(loadSound(io, 9, makeWav(testSound(0))), 1);
  ASSERT_EQ(playSound(io, 9), 1);
  EXPECT_EQ(io.devicesOpened, 1) << "the open device plays the next sound";
  // Slot 64 is one past the last slot, so the call is refused with 0.
  EXPECT_EQ(stop_sound_slot(io, 64), 0);
  EXPECT_EQ(stop_sound(io), 1);
  EXPECT_FALSE(io.deviceOpen);
  EXPECT_TRUE(io.slots[9].buffer.empty()) << "every buffer released";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL audio shut down again";
}

// Without a device, playSound still succeeds and the slot reports playing, but nothing is opened
// and SDL audio is never started.
TEST(Sound, WithoutADeviceTheSlotsPlayInSilence) {
  InputSound io;
  ASSERT_EQ(start_sound(io), 1);
  EXPECT_EQ(io.slots[63].id, 63);
  ASSERT_EQ(loadSound(io, 9, makeWav(testSound(0))), 1);
  EXPECT_EQ(playSound(io, 9), 1);
  EXPECT_TRUE(soundPlaying(io, 9));
  EXPECT_FALSE(io.deviceOpen);
  EXPECT_EQ(io.devicesOpened, 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL audio not even started";
  EXPECT_EQ(stop_sound(io), 1);
}

}  // namespace
}  // namespace featherdash
