// Fuzzes the sound reader and loader with WAV images, as a player's damaged or replaced sound file
// would be: a sound is read whole or refused, never longer than allowed, and plays and stops in its
// slot.
#include "core/input_sound.h"
#include "core/wave.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace featherdash;
  const auto sound = readWave(std::span(data, size));
  if (sound) {
    const std::size_t frameBytes = static_cast<std::size_t>(sampleBytes(sound->type)) * sound->channels;
    if (sound->channels < 1 || sound->rate < 1 || sound->bytes.size() % frameBytes != 0 ||
        sound->bytes.size() / frameBytes > std::size_t{kMaxWaveSeconds} * static_cast<std::size_t>(sound->rate))
      std::abort();
  }

  InputSound io;  // no device and no converter: the slots alone, nothing opened for each input
  start_sound(io);
  const int loaded = loadSound(io, 5, std::span(data, size));
  const SoundSlot& slot = io.slots[5];
  if (loaded) {
    if (!sound || slot.buffer.empty() || slot.buffer.size() > std::size_t{kMaxSoundSeconds} * kMixRate ||
        slot.size != static_cast<std::int32_t>(slot.buffer.size()))
      std::abort();
    if (playSound(io, 5) != 1 || !soundPlaying(io, 5)) std::abort();
    stop_sound_slot(io, 5);
    if (soundPlaying(io, 5) || slot.position != 0) std::abort();
  } else if (!slot.buffer.empty()) {
    std::abort();  // a refused sound leaves the (empty) slot as it was
  }
  stop_sound(io);
  return 0;
}
