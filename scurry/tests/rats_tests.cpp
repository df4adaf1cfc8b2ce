// The rat tick: placing, moving, ageing, mating, births, killer rats and the population check.
#include "test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace scurry {
namespace {

using test::Fixture;
using test::mazeFrom;

// The whole inside open: rats can stand anywhere in columns and rows 1 ... 30.
Maze openField() {
  // Each row is 32 cells wide, so row 0, row 31 and columns 0 and 31 stay wall and frame the open
  // square.
  Maze m;
  m.cells.fill(kWall);
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 30; ++c) m.cells[static_cast<std::size_t>(r * 32 + c)] = kTunnel;
  return m;
}

// A single open row, row 1, columns 1 to 30; a rat there always has y = 20 * 1 + 10 = 30.
const Maze kCorridor = mazeFrom({
    "################################",
    "#..............................#",
    "################################",
});

// Row 1 is open in columns 1 to 5, and column 3 is open down through rows 2 and 3, so cell (3, 1)
// is a junction with west, east and south exits.
const Maze kTee = mazeFrom({
    "#######",
    "#.....#",
    "###.###",
    "###.###",
    "#######",
});

// Seed 1 must give exactly these five values, and a seed with every bit set must still keep each
// draw within 0 ... 32767.
TEST(Random, IsTheClassicGenerator) {
  Random r(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int v : expected) EXPECT_EQ(r.next(), v);
  Random big(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    const int v = big.next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(PlaceRats, CountsSlotsSexesPausesAndAgesByLevel) {
  struct Case {
    int level, count, minAge, maxAge;
  };
  // The cases fit a count of 8 + level / 2 and a youngest age of 15 * level with 99 years of
  // spread, both capped at 300; for example, level 10 gives 13 rats aged 150 ... 249.
  const Case cases[] = {{0, 8, 0, 99}, {1, 8, 15, 114}, {10, 13, 150, 249}, {20, 18, 300, 300}, {39, 27, 300, 300}};
  for (const auto& tc : cases) {
    Fixture f(openField(), tc.level);
    f.g->random.seed(77);
    // Every slot starts live, so placeRats must clear the slots past the count as well as fill the
    // ones below it.
    for (auto& r : f.g->rats) r.health = 5;  // leftovers of an earlier level
    placeRats(*f.g, tc.level);
    int live = 0;
    for (int i = 0; i < kRatSlots; ++i) {
      const Rat& r = f.g->rats[static_cast<std::size_t>(i)];
      if (i >= tc.count) {
        EXPECT_LE(r.health, 0) << "slot " << i;
        continue;
      }
      ++live;
      EXPECT_EQ(r.health, 20);
      EXPECT_EQ(r.sex, i % 2);
      EXPECT_EQ(r.dir, 0);
      EXPECT_EQ(r.litter, 0);
      EXPECT_FALSE(r.sterile);
      EXPECT_GE(r.pause, 40);
      EXPECT_LE(r.pause, 49);
      EXPECT_GE(r.age, tc.minAge);
      EXPECT_LE(r.age, tc.maxAge);
      // A remainder of 10 puts the rat on a cell centre, and 30 ... 610 spans columns 1 to 30 (20
      // * 1 + 10 up to 20 * 30 + 10).
      EXPECT_EQ(r.x % 20, 10);
      EXPECT_EQ(r.y % 20, 10);
      EXPECT_GE(r.x, 30);
      EXPECT_LE(r.x, 610);
      EXPECT_FALSE(f.g->maze.isWallAt(r.x, r.y));
    }
    EXPECT_EQ(live, tc.count) << "level index " << tc.level;
  }
}

// A second generator on the same seed replays the draws. Every cell of the open field is tunnel,
// so rat 0's draws are, in order, column, row, age and pause.
TEST(PlaceRats, DrawsPositionThenAgeThenPause) {
  Fixture f(openField(), 0);
  f.g->random.seed(1234);
  Random mirror(1234);
  placeRats(*f.g, 0);
  const Rat& r = f.g->rats[0];
  EXPECT_EQ(r.x, mirror.below(30) * 20 + 30);
  EXPECT_EQ(r.y, mirror.below(30) * 20 + 30);
  EXPECT_EQ(r.age, mirror.below(100));
  EXPECT_EQ(r.pause, mirror.below(10) + 40);
}

// Only row 1 is open, so all 27 level-39 rats must land on y = 30.
TEST(PlaceRats, OnlyOnOpenCells) {
  Fixture f(kCorridor, 0);
  placeRats(*f.g, 39);
  for (int i = 0; i < 27; ++i) EXPECT_EQ(f.g->rats[static_cast<std::size_t>(i)].y, 30);
}

TEST(Movement, CorridorDeadEndAndSpeeds) {
  Fixture f(kCorridor);
  Rat& adult = f.rat(0, 10, 1, kFemale, 0);
  // An adult moves 1 pixel a tick with dir 0 heading west, so 20 ticks take it from x 210 to 190.
  // Its age stays at kAdultAge.
  for (int t = 0; t < 20; ++t) tick(*f.g);
  EXPECT_EQ(adult.x, 9 * 20 + 10);  // one cell in 20 ticks
  EXPECT_EQ(adult.dir, 0);
  EXPECT_EQ(adult.age, kAdultAge);
  // The west neighbour of column 1 is wall, so in a single tick the rat turns to dir 2 (east) and
  // takes its 1-pixel step.
  adult.x = 30;  // cell (1, 1): the west end
  tick(*f.g);
  EXPECT_EQ(adult.dir, 2);
  EXPECT_EQ(adult.x, 31);

  // Young rats and killers move 2 pixels a tick. A rat with pause left neither moves nor ages, and
  // only its pause counts down. A killer's age goes past kAdultAge.
  Fixture y(kCorridor);
  Rat& young = y.rat(0, 10, 1, kMale, 2, 0);
  Rat& resting = y.rat(1, 20, 1, kMale, 2, 0);
  resting.pause = 3;
  Rat& killerRat = y.rat(2, 25, 1, kKiller, 2);
  tick(*y.g);
  EXPECT_EQ(young.x, 212);
  EXPECT_EQ(young.age, 1);
  EXPECT_EQ(resting.x, 410);
  EXPECT_EQ(resting.age, 0);
  EXPECT_EQ(resting.pause, 2);
  EXPECT_EQ(killerRat.x, 512);
  EXPECT_EQ(killerRat.age, kAdultAge + 1);
}

// Over 40 seeds, a rat standing at the junction and heading north (dir 3) must pick west or east
// and never turn south (dir 1). Seeing both 0 and 2 shows that the choice really varies.
TEST(Movement, TakesEitherBranchOfATeeAndNeverTurnsBack) {
  std::set<int> taken;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Fixture f(kTee);
    f.g->random.seed(seed);
    Rat& r = f.rat(0, 3, 1, kMale, 3);  // came up from the south
    cellCentreStep(*f.g, 0);
    EXPECT_NE(r.dir, 1);
    EXPECT_NE(r.dir, 3);  // north is a wall
    taken.insert(r.dir);
  }
  EXPECT_EQ(taken, (std::set<int>{0, 2}));
}

// The male and female share cell (10, 1). The female's birthTimer is set to 500 so that the test
// can see mating replace it with 130 ... 159.
TEST(Mating, AdultPairInOneCell) {
  struct Case {
    const char* what;
    int malePause, femalePause, femaleAge, sterile, litter;
    bool mates;
  };
  // A male that is pausing cannot mate, but a pausing female can. She must be kAdultAge, not
  // sterile, and carrying no litter; 120 counts as too young.
  const Case cases[] = {
      {"both moving", 0, 0, kAdultAge, 0, 0, true},
      {"female standing still may", 0, 5, kAdultAge, 0, 0, true},
      {"male standing still may not", 4, 0, kAdultAge, 0, 0, false},
      {"young female", 0, 5, 120, 0, 0, false},
      {"sterile female", 0, 5, kAdultAge, 1, 0, false},
      {"pregnant female", 0, 5, kAdultAge, 0, 2, false},
  };
  for (const auto& tc : cases) {
    Fixture f(kCorridor);
    Rat& m = f.rat(0, 10, 1, kMale, 0);
    m.pause = tc.malePause;
    Rat& w = f.rat(1, 10, 1, kFemale, 0, tc.femaleAge);
    w.pause = tc.femalePause;
    w.sterile = tc.sterile;
    w.litter = tc.litter;
    w.birthTimer = 500;
    tick(*f.g);
    if (tc.mates) {
      EXPECT_GE(w.litter, 2) << tc.what;
      EXPECT_LE(w.litter, 4) << tc.what;
      EXPECT_GE(w.birthTimer, 130) << tc.what;
      EXPECT_LE(w.birthTimer, 159) << tc.what;
      // After mating, the female rests 100 ticks and the male 50.
      EXPECT_EQ(w.pause, 100) << tc.what;
      EXPECT_EQ(m.pause, 50) << tc.what;
      EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"SEX.WAV"}) << tc.what;
    } else {
      EXPECT_EQ(w.litter, tc.litter) << tc.what;
      EXPECT_TRUE(f.rec.sounds.empty()) << tc.what;
    }
  }
}

// The male is at pause 0, so he can mate with both females in the same tick, and each pairing
// plays its own sound.
TEST(Mating, TwoFemalesWithOneMale) {
  Fixture f(kCorridor);
  f.rat(0, 10, 1, kMale, 0);
  Rat& a = f.rat(1, 10, 1, kFemale, 0);
  Rat& b = f.rat(2, 10, 1, kFemale, 0);
  a.pause = b.pause = 5;
  tick(*f.g);
  EXPECT_GT(a.litter, 0);
  EXPECT_GT(b.litter, 0);
  EXPECT_EQ(f.rec.sounds.size(), 2u);
}

TEST(Births, SexFollowsTheCountAndPositionTheLine) {
  struct Case {
    int extraMales, extraFemales, babySex;
  };
  // The mother counts too. When males are at most equal to females, the baby is male, and
  // otherwise female. For example, 2 extra males against the mother alone gives 2 to 1, so the
  // baby is female; 1 against 1 gives a male.
  const Case cases[] = {{2, 0, kFemale}, {1, 0, kMale}, {0, 3, kMale}, {3, 1, kFemale}};
  for (const auto& tc : cases) {
    Fixture f(kCorridor);
    Rat& mom = f.rat(0, 3, 1, kFemale, 2);
    // At x = 77 the mother sits between the centres at 70 and 90, and the baby's x is pinned at 74
    // rather than at a centre.
    mom.x = 3 * 20 + 10 + 7;  // between two centres
    int slot = 5;
    for (int i = 0; i < tc.extraMales; ++i) f.rat(slot++, 20, 1, kMale);
    for (int i = 0; i < tc.extraFemales; ++i) f.rat(slot++, 20, 1, kFemale);
    giveBirth(*f.g, 0);
    // Slot 0 holds the mother and the extras start at slot 5, so slot 1 is the first free slot.
    const Rat& baby = f.g->rats[1];  // lowest free slot
    EXPECT_EQ(baby.health, 20);
    EXPECT_EQ(baby.sex, tc.babySex) << tc.extraMales << " " << tc.extraFemales;
    EXPECT_EQ(baby.x, 74);
    EXPECT_EQ(baby.y, 30);
    EXPECT_EQ(baby.dir, 0);
    EXPECT_EQ(baby.pause, 20);
    EXPECT_EQ(baby.age, 0);
  }
}

TEST(Births, ComeDueInTheTickAndAreHeardOnlyInView) {
  Fixture f(kCorridor);
  Rat& mom = f.rat(0, 10, 1, kFemale, 0);
  mom.litter = 3;
  mom.birthTimer = 1;
  mom.pause = 30;
  // Columns 20 ... 31 are in view and the mother is in column 10, so this birth must make no
  // sound.
  f.g->view.firstColumn = 20;  // the mother's cell is out of view
  f.g->view.columns = 12;
  tick(*f.g);
  EXPECT_EQ(mom.litter, 2);
  // One baby is born per due timer, and the timer then restarts at 20 for the next baby in the
  // litter. The baby is male because the only other rat is the female mother.
  EXPECT_EQ(mom.birthTimer, 20);
  EXPECT_EQ(countRats(*f.g).males, 1);
  EXPECT_TRUE(f.rec.sounds.empty());
  f.g->view.firstColumn = 0;
  mom.birthTimer = 1;
  tick(*f.g);
  EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"BIRTH.WAV"});
}

TEST(Births, MotherStopsTenTicksBeforeABirth) {
  Fixture f(kCorridor);
  Rat& mom = f.rat(0, 10, 1, kFemale, 0);
  mom.litter = 1;
  // When the timer reaches 10 during a tick, the mother gets a pause of 10 so that she stands
  // still until the birth. The move in that tick has already happened.
  mom.birthTimer = 11;
  tick(*f.g);
  EXPECT_EQ(mom.pause, 10);
  EXPECT_EQ(mom.x, 209);  // still moved on this tick
  tick(*f.g);
  EXPECT_EQ(mom.x, 209);
}

TEST(Births, AFullTableDropsTheBabyButUsesTheLitter) {
  Fixture f(kCorridor);
  // Every slot is filled with paused males, and slot 0 is then replaced by the mother, so no slot
  // is free when the birth comes due.
  for (int i = 0; i < kRatSlots; ++i) f.rat(i, 1 + i % 30, 1, kMale, 0, 0).pause = 100;
  Rat& mom = f.rat(0, 10, 1, kFemale, 0);
  mom.litter = 2;
  mom.birthTimer = 1;
  mom.pause = 100;
  tick(*f.g);
  // The litter still shrinks by one even though no slot took the baby, and the rat count stays at
  // kRatSlots.
  EXPECT_EQ(mom.litter, 1);
  const RatCount n = countRats(*f.g);
  EXPECT_EQ(n.males + n.females, kRatSlots);
}

TEST(KillerRats, DoNotKillEachOther) {
  Fixture f(kCorridor);
  Rat& a = f.rat(0, 10, 1, kKiller, 0);
  Rat& b = f.rat(1, 10, 1, kKiller, 0);
  a.health = b.health = 5;
  tick(*f.g);
  EXPECT_EQ(a.health, 5);
  EXPECT_EQ(b.health, 5);
}

// The killer has 1 health. Each kill costs it one, so two victims leave it at -1. The victims'
// pause keeps them in cell 10 while the killer's 1-pixel step stays in the same cell.
TEST(KillerRats, OneHealthLeftKillsTwoAndDies) {
  Fixture f(kCorridor);
  f.g->multiplier = 2;
  Rat& k = f.rat(0, 10, 1, kKiller, 0);
  k.health = 1;
  Rat& a = f.rat(1, 10, 1, kMale, 0);
  Rat& b = f.rat(2, 10, 1, kFemale, 0);
  a.pause = b.pause = 9;
  Rat& far = f.rat(3, 20, 1, kFemale, 0);
  far.pause = 9;
  tick(*f.g);
  EXPECT_EQ(a.health, 0);
  EXPECT_EQ(b.health, 0);
  EXPECT_EQ(far.health, 20);
  EXPECT_EQ(k.health, -1);
  // Two kills at multiplier 2 add 40 to the score, and each kill gets its own popup and sound.
  EXPECT_EQ(f.g->score, 40);
  EXPECT_EQ(f.g->popups[0].kind, 0);  // shows 5
  EXPECT_EQ(f.g->popups[1].kind, 0);
  EXPECT_EQ(f.rec.sounds, (std::vector<std::string>{"DEATH.WAV", "DEATH.WAV"}));
}

// A killer with pause left does not attack, even in the victim's cell.
TEST(KillerRats, StandingStillTheyKillNobody) {
  Fixture f(kCorridor);
  f.rat(0, 10, 1, kKiller, 0).pause = 5;
  Rat& a = f.rat(1, 10, 1, kMale, 0);
  a.pause = 9;
  tick(*f.g);
  EXPECT_EQ(a.health, 20);
}

TEST(Population, LostClearedAndRefilled) {
  {
    Fixture f(openField());
    // Fifty breeding rats lose the game. With 49 breeders plus 10 killers the game goes on, so
    // killers do not add to that count.
    for (int i = 0; i < 50; ++i) f.rat(i, 1 + i % 30, 1 + i / 30, i % 2);
    EXPECT_EQ(checkPopulation(*f.g), Population::Lost);
    f.g->rats[0].health = 0;
    for (int i = 50; i < 60; ++i) f.rat(i, 5, 5, kKiller);
    EXPECT_EQ(checkPopulation(*f.g), Population::GoesOn);
  }
  {
    Fixture f(openField());
    f.rat(0, 3, 3, kKiller);
    // checkPopulation keeps count across calls. With only a killer left, it reports GoesOn for
    // kClearFrames - 1 calls and Cleared on the next call.
    for (int frame = 1; frame < kClearFrames; ++frame) EXPECT_EQ(checkPopulation(*f.g), Population::GoesOn) << frame;
    EXPECT_EQ(checkPopulation(*f.g), Population::Cleared);
  }
  {
    Fixture f(openField());
    f.rat(0, 3, 3, kFemale);
    f.rat(1, 3, 4, kFemale);
    // With two females and no male, the stock values are refilled: each one, whether 0 or not,
    // ends at 4.
    f.g->stock = {0, 1, 2, 3, 0, 0, 4, 1};
    EXPECT_EQ(checkPopulation(*f.g), Population::StocksRefilled);
    for (int s : f.g->stock) EXPECT_EQ(s, 4);
  }
}

}  // namespace
}  // namespace scurry
