// Keyboard table and sound slots.
#include "core/input_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace featherdash {

int start_input(InputSound& io) {
  io.inputStarted = true;
  return 1;
}

int start_keyboard(InputSound& io, KeyboardDevice* keyboard) {
  if (!io.inputStarted || !keyboard) return 0;
  io.keyboard = keyboard;
  return 1;
}

// With no keyboard the table is zeroed, so every key reads as up. A failed read returns 0 without
// clearing the table here.
int read_keyboard(InputSound& io) {
  if (!io.keyboard) {
    io.key_state.fill(0);
    return 0;
  }
  if (!io.keyboard->read(io.key_state)) return 0;
  return 1;
}

bool key_down(const InputSound& io, int code) {
  // Codes outside 0 to 255 read as up instead of indexing past the 256-byte table.
  return code >= 0 && code < 256 && io.key_state[static_cast<std::size_t>(code)] != 0;
}

bool keyDownAnywhere(const InputSound& io, int code) {
  // The system's key state is asked only when the table shows the key up and a SystemKeys object
  // has been given.
  return key_down(io, code) || (io.systemKeys && io.systemKeys->down(code));
}

int stop_keyboard(InputSound& io) {
  io.keyboard = nullptr;
  return 1;
}

namespace {

// Holds the device's lock while the slots change, so its thread never mixes a half-made change.
class SlotLock {
 public:
  // The lock is taken only while the device is open. With it closed, the slots change without any
  // lock.
  explicit SlotLock(const InputSound& io) : device_(io.deviceOpen ? io.device.get() : nullptr) {
    if (device_) device_->lock();
  }
  ~SlotLock() {
    if (device_) device_->unlock();
  }
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;

 private:
  SoundDevice* device_;
};

bool openDevice(InputSound& io) {
  if (io.deviceOpen) return true;
  if (io.deviceFailed || !io.soundStarted || !io.device) return false;
  io.mix.assign(4096, 0);  // room for the device's buffers, so its thread allocates nothing
  // A failed open sets deviceFailed, so later sounds stay silent without retrying until
  // start_sound clears the flag.
  if (!io.device->open(io)) {
    io.deviceFailed = true;
    return false;
  }
  io.deviceOpen = true;
  ++io.devicesOpened;
  // The device always starts paused. playSound unpauses it only after a slot has been marked
  // playing.
  io.devicePaused = true;
  return true;
}

void closeDevice(InputSound& io) {
  if (!io.deviceOpen) return;
  io.device->close();
  io.deviceOpen = false;
  io.devicePaused = true;
}

bool validSlot(int index) { return index >= 0 && index < kSoundSlots; }

}  // namespace

InputSound::~InputSound() {
  closeDevice(*this);
  device.reset();
}

void mixSlots(InputSound& io, std::int16_t* out, std::size_t count) {
  // The buffer grows only when a request is larger than it is. openDevice has already sized it to
  // 4096.
  if (io.mix.size() < count) io.mix.resize(count);
  std::fill(io.mix.begin(), io.mix.begin() + static_cast<std::ptrdiff_t>(count), 0);
  for (SoundSlot& slot : io.slots) {
    if (slot.state != kSlotPlaying) continue;
    // Takes what is left of the slot, capped at count. For example, a 1000-sample buffer at
    // position 900 with count 512 gives take 100, and the slot then stops and rewinds to 0.
    const std::size_t take = std::min(count, slot.buffer.size() - std::min(slot.position, slot.buffer.size()));
    for (std::size_t i = 0; i < take; ++i) io.mix[i] += slot.buffer[slot.position + i];
    slot.position += take;
    if (slot.position >= slot.buffer.size()) {
      slot.state = kSlotStopped;
      slot.position = 0;
    }
  }
  // Slots are summed in 32 bits so overlapping sounds cannot wrap. Two samples of 20000 sum to
  // 40000 and come out clamped to 32767.
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(std::clamp(io.mix[i], -32768, 32767));
}

int start_sound(InputSound& io) {
  if (!io.soundStarted) {
    // The sound system and the device are started at the first sound: an open device costs CPU even
    // when silent, and a game that is never heard need not wait for the sound system at start.
    io.soundStarted = true;
    // Clearing deviceFailed on each fresh start lets a restarted sound system try the device
    // again.
    io.deviceFailed = false;
  }
  SlotLock lock(io);
  for (int i = 0; i < kSoundSlots; ++i) {
    SoundSlot& s = io.slots[static_cast<std::size_t>(i)];
    // Every slot is reset, so any loaded sound is dropped and must be loaded again.
    s = SoundSlot{};
    s.state = kSlotStopped;
    s.id = i;
  }
  return 1;
}

int stop_sound_slot(InputSound& io, int index) {
  if (!validSlot(index)) return 0;
  SlotLock lock(io);
  SoundSlot& s = io.slots[static_cast<std::size_t>(index)];
  // A slot holding no sound is left untouched.
  if (!s.buffer.empty()) {
    s.state = kSlotStopped;
    s.position = 0;
  }
  return 1;
}

int stop_all_sounds(InputSound& io) {
  for (int i = 0; i < kSoundSlots; ++i) stop_sound_slot(io, i);
  return 1;
}

int stop_sound(InputSound& io) {
  stop_all_sounds(io);
  // The device is closed before the buffers are freed. Clearing soundStarted makes the next
  // start_sound reset the slots.
  closeDevice(io);
  for (SoundSlot& s : io.slots) {
    s.buffer.clear();
    s.buffer.shrink_to_fit();
    s.rate = s.size = 0;
  }
  if (io.device) io.device->shutDown();
  io.soundStarted = false;
  return 1;
}

int loadSound(InputSound& io, int index, std::span<const std::uint8_t> wav) {
  if (!validSlot(index) || wav.size() > kMaxSoundFile) return 0;
  const std::optional<WaveSound> sound = readWave(wav);
  if (!sound || sound->bytes.empty()) return 0;
  std::vector<std::int16_t> samples;
  // A sound already in the mixer's form is copied sample for sample. Any other form needs the
  // converter, and without one samples stays empty and 0 is returned.
  if (sound->type == SampleType::S16 && sound->channels == 1 && sound->rate == kMixRate) {
    samples.resize(sound->bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), sound->bytes.data(), samples.size() * sizeof(std::int16_t));
  } else if (io.converter) {
    samples = io.converter->toMixForm(*sound);
  }
  if (samples.empty()) return 0;
  // A sound longer than kMaxSoundSeconds is cut to kMaxSoundSeconds times 22050 samples.
  if (samples.size() > static_cast<std::size_t>(kMaxSoundSeconds) * kMixRate)
    samples.resize(static_cast<std::size_t>(kMaxSoundSeconds) * kMixRate);

  // The lock is taken only after reading and converting, so it is held just for the swap into the
  // slot.
  SlotLock lock(io);
  SoundSlot& s = io.slots[static_cast<std::size_t>(index)];
  s.buffer = std::move(samples);
  s.state = kSlotStopped;
  s.position = 0;
  s.rate = kMixRate;
  s.size = static_cast<std::int32_t>(s.buffer.size());
  s.id = index;
  return 1;
}

int loadSoundFile(InputSound& io, int index, const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // An unreadable size, an empty file or an oversized file is refused before any bytes are read.
  if (ec || size == 0 || size > kMaxSoundFile) return 0;
  // Plain stdio, as for the pictures: the streams' locale machinery is not worth its start-up.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return 0;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const bool whole = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
  std::fclose(in);
  if (!whole) return 0;
  return loadSound(io, index, bytes);
}

int playSound(InputSound& io, int index) {
  if (!io.soundOn || !io.soundStarted || !validSlot(index)) return 0;
  if (io.slots[static_cast<std::size_t>(index)].buffer.empty()) return 0;
  // A device that cannot be opened makes the call return 0 with the slot unchanged. With no device
  // at all, the slot is still marked playing.
  if (io.device && !openDevice(io)) return 0;
  {
    SlotLock lock(io);
    SoundSlot& s = io.slots[static_cast<std::size_t>(index)];
    s.position = 0;
    s.state = kSlotPlaying;
  }
  // A device paused by updateSound or by opening resumes here once something plays.
  if (io.deviceOpen && io.devicePaused) {
    io.device->pause(false);
    io.devicePaused = false;
  }
  return 1;
}

bool soundPlaying(InputSound& io, int index) {
  if (!validSlot(index)) return false;
  SlotLock lock(io);
  return io.slots[static_cast<std::size_t>(index)].state == kSlotPlaying;
}

void updateSound(InputSound& io) {
  // Only an open, running device is checked; a paused or closed one is left as it is.
  if (!io.deviceOpen || io.devicePaused) return;
  bool playing = false;
  {
    SlotLock lock(io);
    for (const SoundSlot& s : io.slots) playing = playing || s.state == kSlotPlaying;
  }
  if (!playing) {
    io.device->pause(true);
    io.devicePaused = true;
  }
}

void setSoundOn(InputSound& io, bool on) {
  io.soundOn = on;
  // Turning sound on opens nothing; the next playSound opens the device.
  if (on) return;
  stop_all_sounds(io);
  closeDevice(io);
}

}  // namespace featherdash
