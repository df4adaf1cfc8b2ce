// The keyboard as a table of 256 scan-code bytes read once a frame, and the 64 sound slots. The
// devices behind them, the real keyboard and the sound device, are the window layer's.
#pragma once

#include "assets/file_names.h"
#include "core/wave.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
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

// Sounds are held converted for the mixer: 16-bit mono samples at this rate.
inline constexpr int kMixRate = 22050;
inline constexpr int kSoundSlots = 64;
// A sound longer than this is cut; a sound file larger than this is refused.
inline constexpr int kMaxSoundSeconds = kMaxWaveSeconds;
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
static_assert(kSoundFiles.size() == kSoundCount, "a file for every sound of the game");

struct SoundSlot {
  std::vector<std::int16_t> buffer;  // the sound, owned; empty when the slot holds none
  std::int32_t state = kSlotStopped;
  std::int32_t rate = 0, size = 0;  // of the buffer: samples a second, and samples
  std::int32_t id = 0;
  std::size_t position = 0;  // the next sample to play
};

struct InputSound;

// Brings a sound stored in another form (depth, channels or rate) to the mixer's: 16-bit mono at
// kMixRate. Nothing when it cannot. The game's own sounds are stored in the mixer's form and need
// none.
class SampleConverter {
 public:
  virtual ~SampleConverter() = default;
  virtual std::vector<std::int16_t> toMixForm(const WaveSound& sound) = 0;
};

// Where the slots are heard: a device whose own thread calls mixSlots. Without one the slots are
// kept and played in silence.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the device paused, to mix io's slots once it runs; false when no device can be opened.
  virtual bool open(InputSound& io) = 0;
  // Closes the device; the sound system stays up for the next open.
  virtual void close() = 0;
  // Closes the device and shuts the sound system down.
  virtual void shutDown() = 0;
  virtual void pause(bool paused) = 0;
  // Held while the slots change, so that the device's thread never mixes a half-made change.
  virtual void lock() = 0;
  virtual void unlock() = 0;
};

struct InputSound {
  KeyTable key_state{};
  KeyboardDevice* keyboard = nullptr;
  SystemKeys* systemKeys = nullptr;
  bool inputStarted = false;

  // Changed by the game only under the device's lock while the device is open: the device's own
  // thread mixes the playing slots.
  std::array<SoundSlot, kSoundSlots> slots{};
  bool soundStarted = false;
  bool soundOn = true;                   // the player's choice; off, nothing is played and no device is open
  std::unique_ptr<SoundDevice> device;   // none: the slot table alone, silent
  SampleConverter* converter = nullptr;  // none: only sounds in the mixer's own form are taken
  bool deviceOpen = false;               // opened at the first sound, closed when sound is turned off
  bool devicePaused = true;              // paused whenever nothing plays, so it costs no CPU
  bool deviceFailed = false;             // no device could be opened: silence, without asking again
  int devicesOpened = 0;
  std::vector<std::int32_t> mix;  // the device thread's sum of the playing slots

  InputSound() = default;
  InputSound(const InputSound&) = delete;
  InputSound& operator=(const InputSound&) = delete;
  ~InputSound();
};

int start_input(InputSound& io);
int start_keyboard(InputSound& io, KeyboardDevice* keyboard);
int read_keyboard(InputSound& io);
bool key_down(const InputSound& io, int code);
// SPACE and ESC: down in the key table or by the system's own key state.
bool keyDownAnywhere(const InputSound& io, int code);
int stop_keyboard(InputSound& io);

int start_sound(InputSound& io);
int stop_sound_slot(InputSound& io, int index);
int stop_all_sounds(InputSound& io);
int stop_sound(InputSound& io);

// A WAV image (any form readWave reads; other than the mixer's own through the converter) into a
// slot, replacing what it held; 0 when it is not a sound that can be read.
int loadSound(InputSound& io, int index, std::span<const std::uint8_t> wav);
int loadSoundFile(InputSound& io, int index, const std::filesystem::path& file);
// Plays a slot's sound from its start, mixed with whatever else plays. 0 with sound turned off,
// an empty slot or no device.
int playSound(InputSound& io, int index);
bool soundPlaying(InputSound& io, int index);
// The device's thread: fills `count` samples with the sum of the playing slots; a slot that
// reaches its end stops and rewinds.
void mixSlots(InputSound& io, std::int16_t* out, std::size_t count);
// Once a frame: a device with nothing left to play is paused.
void updateSound(InputSound& io);
// The player's M: off stops every sound and closes the device; on, the next sound opens it again.
void setSoundOn(InputSound& io, bool on);

}  // namespace featherdash
