// The dice generator: a 32-bit linear congruential generator, scaled by the high word.
#include "game.h"

namespace dice {

std::uint32_t RandomBelow(std::uint32_t& seed, std::uint32_t n) {
  seed = seed * 134775813u + 1u;
  // seed * n < 2^32 * n, so the high word is below n for every n: unsigned, it stays 0 .. n - 1.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

std::uint32_t SeedRandom(std::uint32_t processId, std::uint32_t timeOfDayMs, std::uint32_t ticks) {
  return (processId | (timeOfDayMs << 8)) ^ ticks;
}

}  // namespace dice
