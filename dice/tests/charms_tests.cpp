// The lucky charms: their value and the reseed of the dice.
#include "recording_view.h"

#include <gtest/gtest.h>

namespace dice::test {
namespace {

TEST(Charms, ValueIsTheSquareOfTheSelectedPositions) {
  struct Case {
    std::array<int, 5> positions;
    std::int32_t value;
  };
  // The value is the square of the sum of the positions: -1-1+0-1-1 = -4 gives 16, 1+1 = 2 gives
  // 4, and 7+18+22+13+7 = 67 gives 4489.
  const Case cases[] = {
      {{-1, -1, 0, -1, -1}, 16},  // the dialog as it first opens
      {{0, 0, 0, 0, 0}, 0},
      {{1, 1, 0, 0, 0}, 4},
      {{7, 18, 22, 13, 7}, 4489},
  };
  for (const auto& c : cases) EXPECT_EQ(charmValueFor(c.positions), c.value);
}

TEST(Charms, PositiveValueReseedsFromTheThrowCount) {
  struct Case {
    std::int32_t charm, rolls;
    bool reseeds;
  };
  // Any positive charm reseeds, even with no throws, because the draw itself changes the seed. A
  // charm of zero or less leaves the seed as it was.
  const Case cases[] = {{4, 10, true}, {16, 0, true}, {0, 10, false}, {-3, 10, false}};
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    f.s.randomSeed = 0xDEADBEEF;
    f.s.charmValue = c.charm;
    f.s.totalRolls = c.rolls;
    f.game.applyCharm();
    std::uint32_t expected = 0xDEADBEEF;
    // The draw is made on a local copy of the seed, so it predicts what applyCharm does without
    // touching the game's own seed.
    if (c.reseeds) expected = static_cast<std::uint32_t>(RandomBelow(expected, 100000) + c.charm * c.rolls);
    EXPECT_EQ(f.s.randomSeed, expected) << c.charm;
  }
  GameFixture f;
  f.start();
  f.s.randomSeed = 0xDEADBEEF;
  f.s.charmValue = 4;
  f.s.totalRolls = 10;
  f.game.applyCharm();
  // Starting from 0xDEADBEEF, the draw below 100000 gives 37231, and charm 4 times 10 throws adds
  // 40.
  EXPECT_EQ(f.s.randomSeed, 37231u + 40u);
}

}  // namespace
}  // namespace dice::test
