// The keyboard as a table of 256 scan-code bytes read once a frame, and the 64 sound slots.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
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

// Sounds are held converted for the mixer: 16-bit mono samples at this rate.
inline constexpr int kMixRate = 22050;
inline constexpr int kSoundSlots = 64;
// A sound longer than this is cut; a sound file larger than this, or stored at a rate outside
// these (no sound file is), is refused.
inline constexpr int kMaxSoundSeconds = 10;
inline constexpr int kMinSoundRate = 4000, kMaxSoundRate = 192000;
inline constexpr std::uintmax_t kMaxSoundFile = 16u << 20;

inline constexpr std::int32_t kSlotStopped = 0;
inline constexpr std::int32_t kSlotPlaying = 1;

// The game's sounds, each in the slot of its number.
enum SoundId : int {
  kSoundHop,
  kSoundSquash,
  kSoundGoal,
  kSoundExtraLife,
  kSoundCaught,
  kSoundTaken,
  kSoundLevelDone,
  kSoundGameOver,
  kSoundCount
};
inline constexpr std::array<const char*, kSoundCount> kSoundFiles = {
    "hop.wav", "squash.wav", "goal.wav", "extra-life.wav", "caught.wav", "taken.wav", "level-done.wav", "game-over.wav"};

struct SoundSlot {
  std::vector<std::int16_t> buffer;  // the sound, owned; empty when the slot holds none
  std::int32_t state = kSlotStopped;
  std::int32_t rate = 0, size = 0;  // of the buffer: samples a second, and samples
  std::int32_t id = 0;
  std::size_t position = 0;  // the next sample to play
};

struct InputSound {
  KeyTable key_state{};
  KeyboardDevice* keyboard = nullptr;
  SystemKeys* systemKeys = nullptr;
  bool inputStarted = false;
  bool joystick_found = false;

  // Changed by the game only under the device's lock while the device is open: the device's own
  // thread mixes the playing slots.
  std::array<SoundSlot, kSoundSlots> slots{};
  bool soundStarted = false;
  bool soundOn = true;  // the player's choice; off, nothing is played and no device is open
  bool audioUp = false;  // SDL audio was started here
  SDL_AudioDeviceID soundDevice = 0;  // opened at the first sound, closed when sound is turned off
  bool devicePaused = true;           // paused whenever nothing plays, so it costs no CPU
  bool deviceFailed = false;          // no device could be opened: silence, without asking again
  int devicesOpened = 0;
  bool openAudio = true;  // false: keep the slot table without a device
  std::vector<std::int32_t> mix;  // the device thread's sum of the playing slots

  InputSound() = default;
  InputSound(const InputSound&) = delete;
  InputSound& operator=(const InputSound&) = delete;
  ~InputSound();
};

int start_input(InputSound& io);
int start_keyboard(InputSound& io, KeyboardDevice* keyboard);
int start_joystick(InputSound& io, int minX, int maxX, int minY, int maxY);
int start_mouse(InputSound& io);
int read_keyboard(InputSound& io);
bool key_down(const InputSound& io, int code);
// SPACE and ESC: down in the key table or by the system's own key state.
bool keyDownAnywhere(const InputSound& io, int code);
int stop_keyboard(InputSound& io);
int stop_joystick(InputSound& io);
int stop_mouse(InputSound& io);

int start_sound(InputSound& io);
int stop_sound_slot(InputSound& io, int index);
int stop_all_sounds(InputSound& io);
int stop_sound(InputSound& io);

// A WAV image (any PCM or ADPCM form SDL reads) into a slot, replacing what it held; 0 when it is
// not a sound that can be read.
int loadSound(InputSound& io, int index, std::span<const std::uint8_t> wav);
int loadSoundFile(InputSound& io, int index, const std::filesystem::path& file);
// Plays a slot's sound from its start, mixed with whatever else plays. 0 with sound turned off,
// an empty slot or no device.
int playSound(InputSound& io, int index);
bool soundPlaying(InputSound& io, int index);
// Once a frame: a device with nothing left to play is paused.
void updateSound(InputSound& io);
// The player's M: off stops every sound and closes the device; on, the next sound opens it again.
void setSoundOn(InputSound& io, bool on);

}  // namespace featherdash
