// The dice generator, the throw and the round rules.
#include "recording_view.h"

#include <gtest/gtest.h>

#include <numeric>

namespace dice::test {
namespace {

TEST(Generator, DrawsFollowTheLinearCongruence) {
  struct Step {
    std::uint32_t seed;
    std::uint32_t face;
  };
  const Step steps[] = {{1u, 0},         {134775814u, 0},  {3698175007u, 5},
                        {870078620u, 1}, {1172187917u, 1}, {2884733762u, 4}};
  std::uint32_t seed = 0;  // 0 becomes 1 at the first draw, which gives the face 1
  for (const auto& step : steps) {
    EXPECT_EQ(RandomBelow(seed, 6), step.face);
    EXPECT_EQ(seed, step.seed);
  }
  seed = 0xDEADBEEF;
  EXPECT_EQ(RandomBelow(seed, 100000), 37231u);
}

// With n at or above 2^31, the draw stays an unsigned value below n. Seed 0 steps to 1, and (1 ×
// n) >> 32 is 0.
TEST(Generator, StaysBelowEveryBoundAboveTwoToThe31) {
  // Draws at or above 2^31, which a signed result would turn negative, and the smallest draw.
  struct Case {
    std::uint32_t seed;
    std::uint32_t n;
    std::uint32_t draw;
  };
  const Case cases[] = {
      {0xFFFFFFFEu, 0xFFFFFFFFu, 0xEFEEF7F6u},
      {0xFFFFFFFEu, 0xC0000000u, 0xB3F339F9u},
      {0xFFFFFFFEu, 0x80000001u, 0x77F77BFCu},
      {0xDEADBEEFu, 0xFFFFFFFFu, 0x5F4FF6ABu},
      {0u, 0xFFFFFFFFu, 0u},
  };
  for (const Case& c : cases) {
    std::uint32_t seed = c.seed;
    const std::uint32_t draw = RandomBelow(seed, c.n);
    EXPECT_EQ(draw, c.draw) << std::hex << "seed " << c.seed << " n " << c.n;
    EXPECT_LT(draw, c.n);
  }
}

TEST(Generator, SeedMixesProcessClockAndTicks) {
  // The two expected values fix exactly how the three inputs are mixed.
  EXPECT_EQ(SeedRandom(0x1234, 1000, 0x55), 0x3FA61u);
  // The time of day is shifted left 8 bits and cut to 32 bits.
  EXPECT_EQ(SeedRandom(4242, 86399999, 0xFFFFFFFF), 0xD9A4006Du);
}

TEST(Throw, DrawsTwoNumbersPerFrameAndShowsEveryFrame) {
  struct Case {
    std::int32_t shakes;
    int frames;
  };
  // Values below 1 or absurdly large come only from a hand-edited file.
  const Case cases[] = {{7, 7}, {8, 8}, {1, 1}, {0, 1}, {-5, 1}, {1000000, 100}};
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    f.s.shakes = c.shakes;
    f.s.randomSeed = 99;
    std::uint32_t expected = 99;
    // The expected seed is found by making two draws per frame on a copy.
    for (int i = 0; i < 2 * c.frames; ++i) RandomBelow(expected, 6);
    f.view.frames = 0;
    f.game.throwDice();
    EXPECT_EQ(f.view.frames, c.frames) << c.shakes;
    EXPECT_EQ(f.s.randomSeed, expected) << c.shakes;
    // Each frame is followed by a 150 ms pause, and the throw counts as one roll however many
    // frames it has.
    EXPECT_EQ(f.view.only("pause:150").size(), static_cast<std::size_t>(c.frames));
    EXPECT_EQ(f.s.totalRolls, 1);
  }
}

TEST(Throw, StepsComeInOrder) {
  GameFixture f;
  f.start();
  f.view.log.clear();
  f.throwPair(3, 4);
  // The come-out status is padded with 35 spaces to 48 characters before the throw starts.
  std::vector<std::string> expected = {"status:Come Out Roll" + std::string(35, ' '), "repaint-status", "dice-sound"};
  std::uint32_t seed = seedFor(7, 3, 4);
  for (int i = 0; i < 7; ++i) {
    int l = RandomBelow(seed, 6) + 1, r = RandomBelow(seed, 6) + 1;
    expected.push_back("dice:" + std::to_string(l) + std::to_string(r));
    expected.push_back("pause:150");
  }
  for (const char* e :
       {"title:Tumblewick!", "status:Pass bets win!", "alert:exclamation", "bank:510", "repaint-status", "pause:300"})
    expected.push_back(e);
  EXPECT_EQ(f.view.log, expected);
  // The 14-character result fully replaces the padded come-out text.
  EXPECT_EQ(f.view.status.size(), 14u);
}

// One throw of the round table. The count fields give the expected state counters after that
// single throw.
struct RoundCase {
  bool pointOn;  // a point of 6 is on before the throw
  int left, right;
  const char* status;  // nullptr: the status line keeps the point
  const char* alert;
  bool decided, passWon, comeOutAfter;
  std::int32_t naturals, craps, made, sevens;
};

// On the come-out roll, 2, 3 and 12 are craps, 7 and 11 are naturals, and any other total sets the
// point. With a point of 6 on, a 6 wins, a 7 loses and any other total changes nothing.
TEST(Round, EachTotalDoesWhatTheTableSays) {
  const RoundCase cases[] = {
      {false, 1, 1, "Craps! Pass bets lose.", "alert:error", true, false, true, 0, 1, 0, 0},
      {false, 1, 2, "Craps! Pass bets lose.", "alert:error", true, false, true, 0, 1, 0, 0},
      {false, 6, 6, "Craps! Pass bets lose.", "alert:error", true, false, true, 0, 1, 0, 0},
      {false, 3, 4, "Pass bets win!", "alert:exclamation", true, true, true, 1, 0, 0, 0},
      {false, 5, 6, "Pass bets win!", "alert:exclamation", true, true, true, 1, 0, 0, 0},
      {false, 2, 2, "The point is 4    ", "alert:beep", false, false, false, 0, 0, 0, 0},
      {false, 4, 6, "The point is 10    ", "alert:beep", false, false, false, 0, 0, 0, 0},
      {true, 2, 4, "The point! Pass bets win!", "alert:exclamation", true, true, true, 0, 0, 1, 0},
      {true, 5, 2, "Seven! Pass bets lose.", "alert:error", true, false, true, 0, 0, 0, 1},
      {true, 1, 1, nullptr, nullptr, false, false, false, 0, 0, 0, 0},
      {true, 5, 6, nullptr, nullptr, false, false, false, 0, 0, 0, 0},
      {true, 6, 6, nullptr, nullptr, false, false, false, 0, 0, 0, 0},
      {true, 4, 4, nullptr, nullptr, false, false, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "+" + std::to_string(c.right) + (c.pointOn ? " point on" : ""));
    GameFixture f;
    f.start();
    if (c.pointOn) {
      f.s.comeOutRoll = false;
      f.s.point = 6;
      // Setting the status straight on the view lets an undecided throw be seen to leave it alone.
      f.view.showStatus("The point is 6    ");
    }
    f.view.log.clear();
    f.throwPair(c.left, c.right);
    const int total = c.left + c.right;
    if (c.status) {
      EXPECT_EQ(f.view.status, c.status);
      EXPECT_TRUE(f.view.logged(c.alert));
    } else {
      EXPECT_EQ(f.view.status, "The point is 6    ");
      EXPECT_TRUE(f.view.only("alert:").empty());
    }
    // A decided round shows the bank roll after the 10 bet is paid or taken. An undecided round
    // shows no bank roll.
    EXPECT_EQ(f.view.logged("bank:510") || f.view.logged("bank:490"), c.decided);
    if (c.decided) {
      EXPECT_EQ(f.s.passWon, c.passWon);
      EXPECT_EQ(f.s.bankRoll, c.passWon ? 510 : 490);
    }
    EXPECT_EQ(f.s.comeOutRoll, c.comeOutAfter);
    if (!c.pointOn && !c.decided) {
      EXPECT_EQ(f.s.point, total);
    }
    EXPECT_EQ(f.s.comeOutNaturals, c.naturals);
    EXPECT_EQ(f.s.comeOutCraps, c.craps);
    EXPECT_EQ(f.s.pointsMade, c.made);
    EXPECT_EQ(f.s.sevenOuts, c.sevens);
    // rollCounts is indexed by the dice total.
    EXPECT_EQ(f.s.rollCounts[total], 1);
    EXPECT_TRUE(f.s.rollEnabled);
    EXPECT_TRUE(f.view.rollEnabled);
  }
}

TEST(Round, CountsAddUpOverManyThrows) {
  GameFixture f;
  f.start();
  // The bank roll is raised so the 500 throws all happen.
  f.s.bankRoll = 1000000;
  f.s.randomSeed = 7;
  for (int i = 0; i < 500; ++i) f.game.throwDice();
  EXPECT_EQ(f.s.totalRolls, 500);
  EXPECT_EQ(std::accumulate(f.s.rollCounts.begin(), f.s.rollCounts.end(), 0), 500);
  // Every decided round adds one to exactly one of these four counters and logs one bank line.
  const int decided = f.s.comeOutNaturals + f.s.comeOutCraps + f.s.pointsMade + f.s.sevenOuts;
  EXPECT_EQ(static_cast<std::size_t>(decided), f.view.only("bank:").size() - 1);  // minus the start
}

TEST(Round, FirstThrowRenamesTheWindowUnlessAShootOutRuns) {
  GameFixture f;
  f.start();
  f.throwPair(2, 2);
  f.throwPair(2, 3);
  // Only the first throw sets the title.
  EXPECT_EQ(f.view.only("title:"), std::vector<std::string>{"title:Tumblewick!"});

  GameFixture g;
  g.start();
  // While a shoot-out runs, the first throw gives the round title in place of the game name.
  g.game.StartShootOut();
  g.throwPair(2, 2);
  EXPECT_EQ(g.view.title, "High Roller Shoot Out . . . Round# 1");
}

TEST(Round, SoundOffMakesNoSound) {
  GameFixture f;
  f.start();
  f.s.soundOn = false;
  f.throwPair(1, 1);
  f.throwPair(3, 4);
  EXPECT_FALSE(f.view.logged("dice-sound"));
  EXPECT_TRUE(f.view.only("alert:").empty());
}

TEST(Round, DisabledButtonThrowsNothing) {
  GameFixture f;
  f.start();
  f.s.rollEnabled = false;
  f.game.throwDice();
  EXPECT_EQ(f.s.totalRolls, 0);
  EXPECT_EQ(f.view.frames, 0);
}

TEST(Round, IdleFacesDrawLeftThenRight) {
  GameFixture f;
  f.start();
  f.s.randomSeed = 0;
  // From seed 0 the draws give faces 0 and 0, then 5 and 1 (see DrawsFollowTheLinearCongruence).
  // That makes the pairs (1, 1) and (6, 2).
  f.game.newIdleFaces();
  EXPECT_EQ(f.view.left, 1);
  EXPECT_EQ(f.view.right, 1);
  f.game.newIdleFaces();
  EXPECT_EQ(f.view.left, 6);
  EXPECT_EQ(f.view.right, 2);
}

}  // namespace
}  // namespace dice::test
