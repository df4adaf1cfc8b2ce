// Lucky charms: the only thing they do is reseed the dice.
#include "game.h"

namespace dice {

std::int32_t charmValueFor(const std::array<int, 5>& positions) {
  std::uint32_t sum = 0;
  for (int p : positions) sum += static_cast<std::uint32_t>(p);
  return static_cast<std::int32_t>(sum * sum);
}

void Game::applyCharm() {
  if (s_.charmValue <= 0) return;
  const auto r = static_cast<std::uint32_t>(RandomBelow(100000));
  s_.randomSeed = r + static_cast<std::uint32_t>(s_.charmValue) * static_cast<std::uint32_t>(s_.totalRolls);
}

}  // namespace dice
