// Fuzzes the sound loader with WAV images, as a player's damaged or replaced sound file would be:
// a sound is loaded whole or refused, never longer than allowed, and plays and stops in its slot.
#include "core/input_sound.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  featherdash::InputSound io;  // no device: the slots alone, nothing opened for each input
  featherdash::start_sound(io);
  const int loaded = featherdash::loadSound(io, 5, std::span(data, size));
  const featherdash::SoundSlot& slot = io.slots[5];
  if (loaded) {
    if (slot.buffer.empty() ||
        slot.buffer.size() > std::size_t{featherdash::kMaxSoundSeconds} * featherdash::kMixRate ||
        slot.size != static_cast<std::int32_t>(slot.buffer.size()))
      std::abort();
    if (featherdash::playSound(io, 5) != 1 || !featherdash::soundPlaying(io, 5)) std::abort();
    featherdash::stop_sound_slot(io, 5);
    if (featherdash::soundPlaying(io, 5) || slot.position != 0) std::abort();
  } else if (!slot.buffer.empty()) {
    std::abort();  // a refused sound leaves the (empty) slot as it was
  }
  featherdash::stop_sound(io);
  return 0;
}
