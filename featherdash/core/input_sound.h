// The keyboard as a table of 256 scan-code bytes read once a frame, and the 64 sound slots.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace featherdash {

inline constexpr int DIK_ESCAPE = 0x01;
inline constexpr int DIK_SPACE = 0x39;
inline constexpr int DIK_UP = 0xC8;
inline constexpr int DIK_LEFT = 0xCB;
inline constexpr int DIK_RIGHT = 0xCD;
inline constexpr int DIK_DOWN = 0xD0;

using KeyTable = std::array<std::uint8_t, 256>;

// A keyboard device: fills the 256 key bytes, false when it cannot be read.
class KeyboardDevice {
 public:
  virtual ~KeyboardDevice() = default;
  virtual bool read(KeyTable& keys) = 0;
};

// The system's own idea of whether a key is down, asked for SPACE and ESC as well.
class SystemKeys {
 public:
  virtual ~SystemKeys() = default;
  virtual bool down(int code) = 0;
};

// SDL's keyboard state by key position, translated to the scan codes the game reads, so the
// arrows and SPACE are found wherever the keyboard layout puts its letters.
// Game controllers steer like the keyboard: d-pad and left stick as the arrows, A or Start as
// SPACE, Back as ESC. Every controller attached, at start or later, takes part.
class SdlGamepads {
 public:
  static constexpr int kDeadZone = 12000;  // of 32767: a resting or worn stick does not steer

  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  void open_attached();
  // Controllers coming and going, and button presses (latched, so a quick tap still counts).
  void handle(const SDL_Event& e);
  // Adds the controllers' state and latched presses to the key table, then clears the latch.
  void merge(KeyTable& keys);
  bool down(int code) const;
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  void open(int device_index);
  void state(KeyTable& keys) const;

  std::vector<SDL_GameController*> pads_;
  KeyTable latched_{};
};

// Keys pressed and released again between two reads are latched and count as down once.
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

struct SoundSlot {
  std::int32_t buffer = 0;  // the game never loads a sound; slots only ever hold none
  std::int32_t state = 0;
  std::int32_t rate = 0, size = 0;
  std::int32_t id = 0;
};

struct InputSound {
  KeyTable key_state{};
  KeyboardDevice* keyboard = nullptr;
  SystemKeys* system_keys = nullptr;
  bool input_started = false;
  bool joystick_found = false;

  std::array<SoundSlot, 64> slots{};
  bool sound_started = false;
  SDL_AudioDeviceID sound_device = 0;
  int devices_opened = 0;
  bool open_audio = true;  // false: keep the slot table without a device
};

int start_input(InputSound& io);
int start_keyboard(InputSound& io, KeyboardDevice* keyboard);
int start_joystick(InputSound& io, int min_x, int max_x, int min_y, int max_y);
int start_mouse(InputSound& io);
int read_keyboard(InputSound& io);
bool key_down(const InputSound& io, int code);
// SPACE and ESC: down in the key table or by the system's own key state.
bool key_down_anywhere(const InputSound& io, int code);
int stop_keyboard(InputSound& io);
int stop_joystick(InputSound& io);
int stop_mouse(InputSound& io);

int start_sound(InputSound& io);
int stop_sound_slot(InputSound& io, int index);
int stop_all_sounds(InputSound& io);
int stop_sound(InputSound& io);

}  // namespace featherdash
