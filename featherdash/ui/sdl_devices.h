// SDL's devices as the game's core asks for them: the keyboard and game controllers as the key
// table, the millisecond clock, the audio device that the sound slots are mixed into, and SDL's
// audio conversion for sounds stored in another form than the mixer's.
#pragma once

#include "core/display.h"
#include "core/input_sound.h"

#include <SDL.h>

#include <vector>

namespace featherdash {

// SDL's clock: SDL_GetTicks and SDL_Delay.
class SdlClock : public FrameClock {
 public:
  std::uint32_t ticks() override;
  void sleep(std::uint32_t ms) override;
};

// Game controllers steer like the keyboard: d-pad and left stick as the arrows, A or Start as
// SPACE, Back as ESC. Every controller attached, at start or later, takes part.
class SdlGamepads {
 public:
  static constexpr int kDeadZone = 12000;  // of 32767: a resting or worn stick does not steer

  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  void openAttached();
  // Controllers coming and going, and button presses (latched, so a quick tap still counts).
  void handle(const SDL_Event& e);
  // Adds the controllers' state and latched presses to the key table, then clears the latch.
  void merge(KeyTable& keys);
  bool down(int code) const;
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  void open(int deviceIndex);
  void state(KeyTable& keys) const;

  std::vector<SDL_GameController*> pads_;
  KeyTable latched_{};
};

// SDL's keyboard state by key position, translated to the scan codes the game reads, so the
// arrows and SPACE are found wherever the keyboard layout puts its letters. Keys pressed and
// released again between two reads are latched and count as down once.
class SdlKeyboard : public KeyboardDevice, public SystemKeys {
 public:
  bool read(KeyTable& keys) override;
  bool down(int code) override;
  void latch(SDL_Scancode position);
  void attach(SdlGamepads* gamepads) { gamepads_ = gamepads; }

 private:
  KeyTable latched_{};
  SdlGamepads* gamepads_ = nullptr;
};

// SDL's audio device, mixing the slots on SDL's own thread. SDL audio is started with the first
// open and shut down again by shutDown or with the device.
class SdlSoundDevice : public SoundDevice {
 public:
  SdlSoundDevice() = default;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;
  ~SdlSoundDevice() override;

  bool open(InputSound& io) override;
  void close() override;
  void shutDown() override;
  void pause(bool paused) override;
  void lock() override;
  void unlock() override;

 private:
  SDL_AudioDeviceID id_ = 0;
  bool audioUp_ = false;  // SDL audio was started here
};

// Converts with SDL's audio converter: a player's sound of another depth, channel count or rate
// sounds as SDL makes it.
class SdlSampleConverter : public SampleConverter {
 public:
  std::vector<std::int16_t> toMixForm(const WaveSound& sound) override;
};

}  // namespace featherdash
