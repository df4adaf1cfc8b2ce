// Move rules: listing order, turning, passes and the end of the game, on boards written as text.
#include "test_support.h"

#include <gtest/gtest.h>

using namespace discora;
using namespace discora::testing;

namespace {

// Each test gets a fresh recording view, a scripted random source and a game built on them; the
// game is declared after both, so they already exist when it is constructed.
struct Fixture : ::testing::Test {
  Recorder view;
  ScriptedRandom random;
  Game game{view, random};
  // Writes only the cells. The tests that use it call ListMoves themselves, because PlayMove
  // ignores any cell that is not a marker.
  void setBoard(const std::vector<std::string>& rows) { game.board() = parseBoard(rows); }
};

using Rules = Fixture;

TEST_F(Rules, StartPositionListsFourMovesInOrderAndMarksThem) {
  game.NewBoard();
  // The whole list text is compared, so this pins both which moves are listed and the order they
  // are listed in.
  EXPECT_EQ(game.moveList().text(), "4611 5321 6431 3541 ");
  std::vector<int> marked;
  for (int i = 0; i < kCells; ++i)
    if (game.cell(i) == Cell::Marker) marked.push_back(i);
  // The cells are scanned in ascending order, so the expected markers are sorted: the four listed
  // targets and nothing else.
  EXPECT_EQ(marked, (std::vector<int>{35, 46, 53, 64}));
  EXPECT_EQ(game.cell(44), Cell::Blue);
  EXPECT_EQ(game.cell(55), Cell::Blue);
  EXPECT_EQ(game.cell(45), Cell::Red);
  EXPECT_EQ(game.cell(54), Cell::Red);
  EXPECT_TRUE(view.has("counts 2 2"));
  EXPECT_FALSE(game.finished);
}

TEST_F(Rules, ComputerBeginningMirrorsTheCentreAndUsesTheSameList) {
  game.NewBoard();
  game.mode = Mode::AgainstComputer;
  game.level = 2;  // all four moves turn one disc: the first listed, 46, is played
  game.blueToMove = false;
  game.beginPlay();
  // With the centre mirrored, red at 46 flanks blue 45 against red 44. So 45 is the only disc
  // turned, red ends with 44, 45, 46 and 55 (4 discs), and blue keeps only 54.
  EXPECT_TRUE(view.has("turn 45 R"));
  for (int c : {44, 45, 46, 55}) EXPECT_EQ(game.cell(c), Cell::Red) << c;
  EXPECT_EQ(game.cell(54), Cell::Blue);
  EXPECT_TRUE(game.blueToMove);
  EXPECT_EQ(game.blueCount, 1);
  EXPECT_EQ(game.redCount, 4);
}

// A run toward an edge ends there and never continues on the neighbouring row; each case has a
// control one disc shorter that does capture, so the check can tell the two apart.
TEST(ListMoves, NoWrapAtAnyEdge) {
  struct Case {
    const char* what;
    int anchor, step;  // blue anchor, then two red discs along step; the next cell would wrap
  };
  // Worked case, east: blue at 7 and red at 8 and 9. The cell after 9 would be 10, the first cell
  // of the next row. South-east: 57, then 68 and 79, with 90 beyond on the far side of the board.
  const Case cases[] = {
      {"east", 7, +1},        {"west", 12, -1},        {"south", 79, +10},      {"north", 20, -10},
      {"north-east", 27, -9}, {"south-east", 57, +11}, {"north-west", 42, -11}, {"south-west", 12, +9},
  };
  for (const Case& c : cases) {
    Board b{};
    b.fill(Cell::Empty);
    b[static_cast<std::size_t>(c.anchor)] = Cell::Blue;
    b[static_cast<std::size_t>(c.anchor + c.step)] = Cell::Red;
    b[static_cast<std::size_t>(c.anchor + 2 * c.step)] = Cell::Red;
    MoveList l;
    listMoves(b, 1, l);
    // No move is listed because the run of red reaches the edge with no blue disc after it on the
    // same row, column or diagonal.
    EXPECT_TRUE(l.empty()) << c.what << ": " << l.text();
    // Control: with the last red disc removed the cell at the edge is a target.
    b[static_cast<std::size_t>(c.anchor + 2 * c.step)] = Cell::Empty;
    // Now the second red cell is empty. Blue at the anchor flanks the one red disc, so that edge
    // cell is the single target and it turns one disc.
    listMoves(b, 1, l);
    ASSERT_EQ(l.size(), 1) << c.what;
    EXPECT_EQ(l[0].target, c.anchor + 2 * c.step) << c.what;
    EXPECT_EQ(l[0].count, 1) << c.what;
  }
}

TEST(ListMoves, MarkersAreWalkedOverLikeTheOtherSide) {
  const Board b = parseBoard({
      "B * R . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
  });
  MoveList l;
  listMoves(b, 1, l);
  // The marker at 1 lies between blue at 0 and red at 2 and is passed over like a red disc, so 3
  // is blue's target.
  EXPECT_EQ(l.text(), "0312 ");
}

TEST_F(Rules, CaptureInSeveralDirectionsTurnsEntryByEntryFromThePlacedDisc) {
  setBoard({
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . B . . . . .",
      ". . . . R . . . . .",
      ". B R R . . . . . .",
      ". . . . . R . . . .",
      ". . . . . . B . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
  });
  game.mode = Mode::TwoPlayers;
  game.blueToMove = true;
  game.ListMoves(1);
  // Placing at 44 flanks red in three directions: 42 and 43 toward blue 41, 34 toward blue 24, and
  // 55 toward blue 66.
  EXPECT_EQ(game.moveList().text(), "4412 4431 4471 ");
  game.PlayMove(44);
  // The discs are turned entry by entry in list order, and within an entry outward from 44, so 43
  // comes before 42.
  EXPECT_EQ(view.turned, (std::vector<int>{43, 42, 34, 55}));
  for (int c : {41, 42, 43, 44, 24, 34, 55, 66}) EXPECT_EQ(game.cell(c), Cell::Blue) << c;
  // 3 blue discs, plus the placed one, plus the 4 turned red discs gives 8; all 4 red discs are
  // gone.
  EXPECT_EQ(game.blueCount, 8);
  EXPECT_EQ(game.redCount, 0);
  // The drop sound is recorded before any turn.
  EXPECT_EQ(view.events.front(), "drop");
}

TEST_F(Rules, ClicksOnAnythingButAMarkerAreIgnored) {
  game.NewBoard();
  const Board before = game.board();
  // 0 and 47 are empty but unmarked, 44 is blue and 45 is red. None of these is a marker, so
  // nothing moves and blue keeps the turn.
  for (int c : {0, 44, 45, 47}) game.PlayMove(c);
  EXPECT_EQ(game.board(), before);
  EXPECT_TRUE(game.blueToMove);
}

TEST_F(Rules, PlayingAMoveSwitchesSidesAndMarksTheRepliesOnly) {
  game.NewBoard();
  game.mode = Mode::TwoPlayers;
  game.PlayMove(46);
  EXPECT_FALSE(game.blueToMove);
  EXPECT_EQ(game.blueCount, 4);
  EXPECT_EQ(game.redCount, 1);
  MoveList reds;
  // Markers are walked over like the other side's discs, so the reference list for red is built on
  // a board with them removed.
  Board clean = game.board();
  for (Cell& c : clean)
    if (c == Cell::Marker) c = Cell::Empty;
  listMoves(clean, 2, reds);
  EXPECT_EQ(game.moveList(), reds);
  for (int i = 0; i < kCells; ++i) {
    bool listed = false;
    for (const Entry& e : reds) listed = listed || e.target == i;
    EXPECT_EQ(game.cell(i) == Cell::Marker, listed) << i;
  }
}

TEST_F(Rules, APassGivesTheTurnBackAndTheIndicatorFlicks) {
  setBoard({
      "B R . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      ". . . . . . . . . .",
      "B R R . . . . . . .",
  });
  game.mode = Mode::AgainstComputer;  // red cannot move, so the computer is never asked
  game.blueToMove = true;
  game.ListMoves(1);
  // Blue turns 1. Red's discs 91 and 92 then flank nothing, so red passes and the turn comes back
  // to blue with 93 as its only target.
  game.PlayMove(2);
  EXPECT_TRUE(game.blueToMove);
  EXPECT_EQ(game.passes, 0);
  EXPECT_EQ(game.moveList().text(), "9312 ");
  EXPECT_EQ(game.cell(93), Cell::Marker);
  // No computer pause is recorded, since red never moved.
  EXPECT_FALSE(view.has("pause 300"));
  std::vector<std::string> indicator;
  for (const auto& e : view.events)
    if (e.rfind("turn-indicator", 0) == 0) indicator.push_back(e);
  // The indicator shows red's turn, then blue's again after the pass.
  EXPECT_EQ(indicator, (std::vector<std::string>{"turn-indicator R", "turn-indicator B"}));
}

// A board, the cell blue plays on it, and the expected winner and final blue and red counts.
struct EndCase {
  const char* what;
  std::vector<std::string> rows;
  int move;
  bool blueWins;
  int blue, red;
};

class EndOfGame : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfGame, EndsWithTheRightWinnerAndNoMarkers) {
  const EndCase& c = GetParam();
  Recorder view;
  ScriptedRandom random;
  Game game(view, random);
  game.board() = parseBoard(c.rows);
  game.mode = Mode::AgainstComputer;
  game.blueToMove = true;
  game.ListMoves(1);
  game.PlayMove(c.move);
  EXPECT_TRUE(game.finished);
  // When the game finishes, the mode is left as two players.
  EXPECT_EQ(game.mode, Mode::TwoPlayers);
  EXPECT_EQ(game.blueCount, c.blue);
  EXPECT_EQ(game.redCount, c.red);
  EXPECT_EQ(view.events.back(), c.blueWins ? "winner BLUE" : "winner RED");
  // The ticker is switched to game over just before the result is shown.
  EXPECT_EQ(view.events[view.events.size() - 2], "ticker over");
  for (int i = 0; i < kCells; ++i) EXPECT_NE(game.cell(i), Cell::Marker) << i;
  // The finished board ignores clicks.
  const Board after = game.board();
  // Every cell is clicked, markers included if any remained; the board must not change.
  for (int i = 0; i < kCells; ++i) game.PlayMove(i);
  EXPECT_EQ(game.board(), after);
}

// Each case plays blue at 2, turning 1, so blue ends with 3. The cases then differ: red 99 alone
// is stuck (3 to 1, blue wins); 97 to 99 give 3 to 3, which goes to red; with no red left, red is
// wiped out; on the full board, red keeps the other 97 cells.
INSTANTIATE_TEST_SUITE_P(
    Rules, EndOfGame,
    ::testing::Values(
        EndCase{"double pass, blue ahead",
                {"B R . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                 ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                 ". . . . . . . . . .", ". . . . . . . . . R"},
                2,
                true,
                3,
                1},
        EndCase{"double pass, equal counts go to red",
                {"B R . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                 ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                 ". . . . . . . . . .", ". . . . . . . R R R"},
                2,
                false,
                3,
                3},
        EndCase{"red wiped out",
                {"B R . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                 ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                 ". . . . . . . . . .", ". . . . . . . . . ."},
                2,
                true,
                3,
                0},
        EndCase{"full board",
                {"B R . R R R R R R R", "R R R R R R R R R R", "R R R R R R R R R R", "R R R R R R R R R R",
                 "R R R R R R R R R R", "R R R R R R R R R R", "R R R R R R R R R R", "R R R R R R R R R R",
                 "R R R R R R R R R R", "R R R R R R R R R R"},
                2,
                false,
                3,
                97}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so each other character becomes
      // '_'. For example, "double pass, blue ahead" becomes "double_pass__blue_ahead".
      std::string n = info.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
