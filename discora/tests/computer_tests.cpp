// The computer player's four levels on positions that tell them apart.
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace discora;
using namespace discora::testing;

namespace {

struct Computer : ::testing::Test {
  Recorder view;
  ScriptedRandom random;
  Game game{view, random};
  void redToMove(int level) {
    game.blueToMove = false;
    game.mode = Mode::AgainstComputer;
    game.level = level;
  }
};

TEST_F(Computer, NoviceKeepsInsideTheListAndAvoidsBothEnds) {
  const double kJustBelowOne = std::nextafter(1.0, 0.0);
  struct Case {
    int entries;
    double r;
    int expectIndex;
  };
  const Case cases[] = {
      {1, 0.0, 0},
      {1, 0.5, 0},
      {1, 0.999, 0},  // the single entry, even when r is 0
      {2, 0.0, 1},
      {2, 0.999, 1},  // always the second of two
      {5, 0.0, 1},
      {5, 0.5, 2},
      {5, 0.999, 3},  // never the first or the last
      // The largest r below 1: n - 2 a power of two is where (n - 2) * r + 1 used to round up to
      // the last entry.
      {3, kJustBelowOne, 1},
      {4, kJustBelowOne, 2},
      {6, kJustBelowOne, 4},
      {10, kJustBelowOne, 8},
      {7, kJustBelowOne, 5},
  };
  for (const Case& c : cases) {
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(c.entries));
    for (int i = 0; i < c.entries; ++i) entries.push_back({20 + i, 1, 1});
    game.moveList() = listOf(entries);
    redToMove(1);
    random.values = {c.r};
    random.next = 0;
    const int before = random.reseeds;
    EXPECT_EQ(game.ChooseTarget(), 20 + c.expectIndex) << c.entries << " entries, r=" << c.r;
    EXPECT_EQ(random.reseeds, before + 1);
  }
}

TEST_F(Computer, EasyTakesCornersFirstThenTheMostDiscsTurned) {
  struct Case {
    const char* what;
    std::vector<Entry> list;
    int expect;
  };
  const Case cases[] = {
      {"first corner in list order", {{45, 1, 5}, {9, 2, 1}, {90, 3, 1}}, 9},
      {"a target listed twice adds its counts", {{30, 1, 2}, {40, 1, 1}, {40, 3, 2}}, 40},
      {"ties keep the earlier target", {{30, 1, 2}, {40, 1, 2}}, 30},
      {"larger single count wins", {{30, 1, 1}, {40, 4, 3}, {50, 2, 2}}, 40},
  };
  for (const Case& c : cases) {
    game.moveList() = listOf(c.list);
    redToMove(2);
    EXPECT_EQ(game.ChooseTarget(), c.expect) << c.what;
  }
}

// Red may play 08 (blue answers at 09) or 91 (blue has no answer). While 91 is tried, 08 still
// holds its mark and 09 the mark of blue's earlier answer, so blue's run east from 07 meets the
// edge: the accumulated marks leave 91 with no reply.
const std::vector<std::string> kSafeLater = {
    "R R R R R R R B . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
    ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", "R . B R R R R R R R",
};

TEST_F(Computer, MediumPicksTheFewestDiscsForTheReply) {
  game.board() = parseBoard(kSafeLater);
  redToMove(3);
  game.ListMoves(2);
  ASSERT_EQ(game.moveList().text(), "0811 9121 ");
  EXPECT_EQ(game.ChooseTarget(), 91);
  EXPECT_EQ(game.lastReplyPeak, 0);
  EXPECT_EQ(game.cell(9), Cell::Marker);  // the reply's mark stays until the move is played
  EXPECT_EQ(game.moveList().text(), "0811 9121 ");
}

TEST_F(Computer, MediumKeepsTheEarlierOfTwoReplylessCandidates) {
  // Both candidates shut blue's disc in against the edge: the first in list order stays.
  game.board() = parseBoard({
      "R R R R R R R B . R",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      "R . B R R R R R R R",
  });
  redToMove(3);
  game.ListMoves(2);
  ASSERT_EQ(game.moveList().text(), "0811 9121 ");
  EXPECT_EQ(game.ChooseTarget(), 8);
  EXPECT_EQ(game.lastReplyPeak, 0);
}

TEST_F(Computer, CornerRuleAtEasyAndMedium) {
  for (int level : {2, 3}) {
    game.board().fill(Cell::Empty);
    game.moveList() = listOf({{45, 1, 4}, {99, 2, 1}, {0, 3, 1}});
    redToMove(level);
    EXPECT_EQ(game.ChooseTarget(), 99) << level;
  }
}

TEST_F(Computer, HardestRingRuleSkipsColumnsOneAndEightOnly) {
  struct Case {
    const char* what;
    std::vector<Entry> list;
    int expect;
  };
  const Case cases[] = {
      {"row 1 column 0 is taken, row 0 column 1 is not", {{1, 1, 1}, {10, 3, 1}}, 10},
      {"row 9 column 8 is skipped; the larger capture wins", {{98, 2, 1}, {45, 1, 2}}, 45},
      {"row 0 column 1 is skipped; the larger capture wins", {{1, 2, 1}, {45, 1, 2}}, 45},
      {"corners qualify", {{45, 1, 3}, {99, 2, 1}}, 99},
      {"column 9 qualifies", {{19, 3, 1}, {45, 1, 3}}, 19},
      {"the first ring target in list order", {{45, 1, 3}, {50, 1, 1}, {9, 1, 1}}, 50},
  };
  for (const Case& c : cases) {
    game.board().fill(Cell::Empty);
    game.moveList() = listOf(c.list);
    redToMove(4);
    EXPECT_EQ(game.ChooseTarget(), c.expect) << c.what;
  }
}

TEST_F(Computer, HardestDrawsAmongTheImprovingCandidates) {
  // Both targets capture one disc and neither is taken by the ring rule (columns 8 and 1). 08
  // leaves blue a reply on the ring, worth 9; 91 leaves none, so it improves and takes slot 1.
  struct Case {
    std::vector<double> draws;
    int expect;
  };
  const Case cases[] = {
      {{0.1}, 8}, {{0.5}, 91}, {{0.9, 0.9, 0.4}, 91},  // slot 2 stays empty: the draw is repeated
  };
  for (const Case& c : cases) {
    game.board() = parseBoard(kSafeLater);
    redToMove(4);
    game.ListMoves(2);
    random.values = c.draws;
    random.next = 0;
    EXPECT_EQ(game.ChooseTarget(), c.expect);
    EXPECT_EQ(random.next, c.draws.size());
  }
}

TEST_F(Computer, HardestOnlyWeighsTheLargestCaptures) {
  game.board().fill(Cell::Empty);
  game.moveList() = listOf({{33, 1, 1}, {44, 1, 2}, {55, 1, 2}});
  redToMove(4);
  random.values = {0.0, 0.5, 0.9};
  EXPECT_EQ(game.ChooseTarget(), 44);
}

TEST_F(Computer, ComputerMovePausesHidesMarkersAndRestoresThem) {
  game.NewBoard();
  game.mode = Mode::AgainstComputer;
  game.level = 2;
  game.markersVisible = true;
  game.PlayMove(46);  // blue's move hands over to the computer
  EXPECT_TRUE(game.blueToMove);
  EXPECT_TRUE(game.markersVisible);
  EXPECT_TRUE(view.has("pause 300"));
  // Markers were hidden before red played and shown again after.
  int markersAfterPause = 0;
  bool paused = false;
  for (const auto& e : view.events) {
    if (e == "pause 300") paused = true;
    if (paused && e == "markers") ++markersAfterPause;
  }
  EXPECT_EQ(markersAfterPause, 2);
  EXPECT_EQ(game.blueCount + game.redCount, 6);
}

// Whole games: blue always takes its first listed move, the computer answers at each level.
TEST(ComputerGames, EveryLevelPlaysAWholeGameToTheEnd) {
  for (int level = 1; level <= 4; ++level) {
    for (bool computerBegins : {false, true}) {
      Recorder view;
      ScriptedRandom random;
      random.values = {0.13, 0.71, 0.42, 0.96, 0.05, 0.58};
      Game game(view, random);
      game.NewBoard();
      game.mode = Mode::AgainstComputer;
      game.level = level;
      game.blueToMove = !computerBegins;
      game.beginPlay();
      int moves = 0;
      while (!game.finished && moves < 200) {
        ASSERT_TRUE(game.blueToMove) << "blue should be to move";
        ASSERT_FALSE(game.moveList().empty());
        for (int i = 0; i < kCells; ++i) {
          bool listed = false;
          for (const Entry& e : game.moveList()) listed = listed || e.target == i;
          ASSERT_EQ(game.cell(i) == Cell::Marker, listed) << "level " << level << " cell " << i;
        }
        game.PlayMove(game.moveList()[0].target);
        ++moves;
      }
      EXPECT_TRUE(game.finished) << "level " << level;
      int blue = 0, red = 0;
      for (Cell c : game.board()) {
        blue += c == Cell::Blue;
        red += c == Cell::Red;
        EXPECT_NE(c, Cell::Marker);
      }
      EXPECT_EQ(blue, game.blueCount);
      EXPECT_EQ(red, game.redCount);
      EXPECT_TRUE(view.has(blue > red ? "winner BLUE" : "winner RED")) << "level " << level;
    }
  }
}

}  // namespace
