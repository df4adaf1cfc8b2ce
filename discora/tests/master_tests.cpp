// The Master and the plain reference player: their moves are the game's moves, their solve of
// the end is the exhaustive one, and their searches stop when told.
#include "core/master.h"
#include "core/plain_player.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>

using namespace discora;
using namespace discora::testing;
using namespace std::chrono_literals;

namespace {

// Does nothing on any notification but keeps the last showResult, so a finished game's winner can
// be checked against the engine's.
struct Quiet : GameView {
  bool blueWon = false;
  void cellChanged(int) override {}
  void setCellVisible(int, bool) override {}
  void playDrop() override {}
  void turnDisc(int, Cell) override {}
  void showTurn(bool) override {}
  void showCounts(int, int) override {}
  void showMarkers() override {}
  void prepareTicker() override {}
  void showGameOver() override {}
  void showResult(bool blueWins) override { blueWon = blueWins; }
  void pause(int) override {}
};

// Game boards may hold Marker cells; clearing them lets a game board be compared with
// Position::board().
Board withoutMarkers(Board b) {
  std::replace(b.begin(), b.end(), Cell::Marker, Cell::Empty);
  return b;
}

// Lists the set cells as "3 17 42 " for failure messages.
std::string cellsOf(Bits b) {
  std::string s;
  for (int i = 0; i < kCells; ++i)
    if (b & bitOf(i)) s += std::to_string(i) + " ";
  return s;
}

// The game's move list as a bit set, so it can be compared in one step with Position::targets().
Bits listedTargets(const MoveList& list) {
  Bits b = 0;
  for (const Entry& e : list) b |= bitOf(e.target);
  return b;
}

// Positions of random games played through the game's own PlayMove, taken when `empties` cells
// are left; games that end sooner give none.
std::vector<Position> positionsWithEmpties(int empties, int games, unsigned seed) {
  // Each game is played from a new board with random moves from the game's own list until
  // `empties` cells remain. A game that finishes first adds no position, so fewer than `games` may
  // come back.
  std::mt19937 rng(seed);
  std::vector<Position> out;
  for (int g = 0; g < games; ++g) {
    Quiet view;
    ScriptedRandom random;
    Game game(view, random);
    game.NewBoard();
    game.mode = Mode::TwoPlayers;
    // Empties are what is left of the 100 cells after both sides' discs.
    while (!game.finished && kCells - game.blueCount - game.redCount > empties) {
      const MoveList& list = game.moveList();
      game.PlayMove(list[static_cast<int>(rng() % static_cast<unsigned>(list.size()))].target);
    }
    if (!game.finished) out.push_back(Position::fromBoard(withoutMarkers(game.board()), game.blueToMove));
  }
  return out;
}

// `side` is 1 for blue and 2 for red, mapped to a disc by discOf.
int discsOf(const Board& b, int side) { return static_cast<int>(std::count(b.begin(), b.end(), discOf(side))); }

// Places a disc of `own` on the empty `cell` if it captures, walking the eight lines out from the
// cell on rows and columns: a plain statement of the rule, apart from the game's code and the
// engine's. Returns the number of discs turned.
int placeAndTurn(Board& b, int cell, Cell own) {
  // Rows and columns are tracked apart, so a step past column 9 leaves the board instead of
  // wrapping to the next row, unlike walking cell indexes.
  const int row = cell / 10, col = cell % 10;
  auto at = [&b](int r, int c) -> Cell& { return b[static_cast<std::size_t>(10 * r + c)]; };
  auto inside = [](int r, int c) { return r >= 0 && r < 10 && c >= 0 && c < 10; };
  int total = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      int r = row + dr, c = col + dc, run = 0;
      // Counts the run of cells that are neither the mover's nor empty, going out from `cell` in
      // one direction.
      for (; inside(r, c) && at(r, c) != own && at(r, c) != Cell::Empty; r += dr, c += dc) ++run;
      // A run captures only when it ends inside the board on one of the mover's discs; a run
      // reaching the edge or an empty cell turns nothing.
      if (run == 0 || !inside(r, c) || at(r, c) != own) continue;
      for (int k = 1; k <= run; ++k) at(row + k * dr, col + k * dc) = own;
      total += run;
    }
  }
  // The disc goes down only when something turned, so a cell that captures nothing leaves the
  // board as it was and returns 0.
  if (total > 0) b[static_cast<std::size_t>(cell)] = own;
  return total;
}

// Tries each empty cell on a copy, so the board passed in never changes.
bool canMove(const Board& board, int side) {
  for (int cell = 0; cell < kCells; ++cell) {
    Board b = board;
    if (b[static_cast<std::size_t>(cell)] == Cell::Empty && placeAndTurn(b, cell, discOf(side)) > 0) return true;
  }
  return false;
}

// The final disc difference, mover minus opponent, with best play on both sides, by trying every
// move of every line: passes included, the end when neither side can move.
int exhaustive(const Board& board, int side) {
  const int other = 3 - side;
  // Starts at -101, below any possible difference (at least -100), so a value of -101 afterwards
  // means no move was found.
  int best = -kCells - 1;
  for (int cell = 0; cell < kCells; ++cell) {
    if (board[static_cast<std::size_t>(cell)] != Cell::Empty) continue;
    Board next = board;
    if (placeAndTurn(next, cell, discOf(side)) > 0) best = std::max(best, -exhaustive(next, other));
  }
  // At least one move was found, so `best` is the value of the best one.
  if (best >= -kCells) return best;
  // Neither side can move: the game is over and the value is the disc difference as it stands.
  if (!canMove(board, other)) return discsOf(board, side) - discsOf(board, other);
  // Only the mover must pass: its value is minus the opponent's from the same board.
  return -exhaustive(board, other);
}

int exhaustive(const Position& p) { return exhaustive(p.board(), p.blueToMove ? 1 : 2); }

// The value of a move for the side that made it, whoever moves next.
int exhaustiveAfter(const Position& p, int move) {
  const Position next = p.play(move);
  const int v = exhaustive(next);
  return next.blueToMove == p.blueToMove ? v : -v;
}

// Blue needs strictly more discs, while red wins on a difference of 0, since equal counts at the
// end go to red.
bool winsWith(const Position& p, int difference) { return p.blueToMove ? difference > 0 : difference >= 0; }

// Only the time is set, to zero; the solve tests that use these limits expect exact results, so a
// zero time must not cut the search short.
SearchLimits unlimited() {
  SearchLimits limits;
  limits.time = 0ms;
  return limits;
}

Position fromRows(const std::vector<std::string>& rows, bool blueToMove) {
  return Position::fromBoard(parseBoard(rows), blueToMove);
}

// Quarter turns and mirrors of the board, to try one position in each corner.
int turnedCell(int cell, int symmetry) {
  // Bit 4 of `symmetry` mirrors the column and the low two bits give 0 to 3 quarter turns, so
  // values 0 to 7 cover every turn and mirror of the square board.
  int r = cell / 10, c = cell % 10;
  if (symmetry & 4) c = 9 - c;
  for (int i = 0; i < (symmetry & 3); ++i) {
    // One quarter turn maps (r, c) to (c, 9 - r). Cell 0 at (0, 0) becomes 9 after one turn and 99
    // after two.
    const int rr = c, cc = 9 - r;
    r = rr;
    c = cc;
  }
  return 10 * r + c;
}

Bits turnedBits(Bits b, int symmetry) {
  Bits out = 0;
  for (int i = 0; i < kCells; ++i)
    if (b & bitOf(i)) out |= bitOf(turnedCell(i, symmetry));
  return out;
}

// Moves every disc of both colours with the same symmetry and keeps the side to move.
Position turned(const Position& p, int symmetry) {
  return {turnedBits(p.blue, symmetry), turnedBits(p.red, symmetry), p.blueToMove};
}

// The same position with colours and the side to move exchanged, so the side to move has the same
// discs and choices.
Position colourSwapped(const Position& p) { return {p.red, p.blue, !p.blueToMove}; }

TEST(MasterMoves, AgreeWithTheGameOnEveryPositionOfRandomGames) {
  std::mt19937 rng(7);
  for (int g = 0; g < 300; ++g) {
    Quiet view;
    ScriptedRandom random;
    Game game(view, random);
    game.NewBoard();
    game.mode = Mode::TwoPlayers;
    while (!game.finished) {
      // Every position of 300 random games is compared with the game: its moves, the board after
      // each move, whether the game ends, the winner, and who moves next.
      const Position p = Position::fromBoard(game.board(), game.blueToMove);
      ASSERT_FALSE(p.over());
      ASSERT_TRUE(p.targets() == listedTargets(game.moveList()))
          << "game " << g << "\n"
          << boardText(game.board()) << "engine: " << cellsOf(p.targets());
      // t &= t - 1 clears the lowest set bit, so each legal cell is visited once, lowest first,
      // through firstOf.
      for (Bits t = p.targets(); t; t &= t - 1) {
        const int cell = firstOf(t);
        // Each move is tried on a copy of the game, so the game itself goes on only by the random
        // move below.
        Game after(game);
        after.PlayMove(cell);
        const Position q = p.play(cell);
        ASSERT_EQ(q.board(), withoutMarkers(after.board())) << "game " << g << " move " << cell;
        ASSERT_EQ(q.over(), after.finished) << "game " << g << " move " << cell;
        // Only a finished game reports a winner through showResult; otherwise the side to move,
        // which a pass keeps unchanged, must agree.
        if (after.finished)
          ASSERT_EQ(q.blueWins(), view.blueWon) << "game " << g << " move " << cell;
        else
          ASSERT_EQ(q.blueToMove, after.blueToMove) << "game " << g << " move " << cell;
      }
      const MoveList& list = game.moveList();
      game.PlayMove(list[static_cast<int>(rng() % static_cast<unsigned>(list.size()))].target);
    }
  }
}

TEST(MasterMoves, AgreeWithTheGameAtTheEdgesAndOverLongRuns) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
  };
  // Written to place runs at the edges, runs of eight, and cells that capture in several
  // directions at once, where a wrong direction or a wrap would show.
  const Case cases[] = {
      {"runs toward every edge stop there, none wraps to the next row",
       {"R R B . . . . . B R", "R . . . . . . . . R", "B . . . . . . . . B", ". . . . . . . . . .",
        ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", "B . . . . . . . . B",
        "R . . . . . . . . R", "R R B . . . . . B R"}},
      {"eight discs in a row, along a row, a column and both diagonals",
       {"B R R R R R R R R .", "R R . . . . . . R .", "R . R . . . . R . .", "R . . R . . R . . .",
        "R . . . R R . . . .", "R . . . R R . . . .", "R . . R . . R . . .", "R . R . . . . R . .",
        "R R . . . . . . R .", ". . . . . . . . . B"}},
      {"captures in eight directions at once",
       {". . . . . . . . . .", ". B . . B . . B . .", ". . R . R . R . . .", ". . . R R R . . . .",
        ". B R R . R R B . .", ". . . R R R . . . .", ". . R . R . R . . .", ". B . . B . . B . .",
        ". . . . . . . . . .", ". . . . . . . . . ."}},
      {"a disc on the far edge is no anchor across the wrap",
       {". . . . . . . . . B", "R R R . . . . . . .", ". . . . . . . . . R", "B . . . . . . . . .",
        ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . R", "R . . . . . . . . B",
        ". . . . . . . . . .", ". . . . . . . . . ."}},
  };
  for (const Case& c : cases) {
    for (bool blue : {true, false}) {
      const Board board = parseBoard(c.rows);
      const Position p = Position::fromBoard(board, blue);
      Quiet view;
      ScriptedRandom random;
      Game game(view, random);
      game.board() = board;
      game.blueToMove = blue;
      game.mode = Mode::TwoPlayers;
      // Fills the game's move list for the side to move (1 blue, 2 red) before it is compared.
      game.ListMoves(blue ? 1 : 2);
      ASSERT_TRUE(p.targets() == listedTargets(game.moveList()))
          << c.what << (blue ? ", blue" : ", red") << ": engine " << cellsOf(p.targets());
      for (Bits t = p.targets(); t; t &= t - 1) {
        Game after(game);
        after.PlayMove(firstOf(t));
        EXPECT_EQ(p.play(firstOf(t)).board(), withoutMarkers(after.board())) << c.what << " move " << firstOf(t);
      }
    }
  }
}

// Near the end of games: the empties in one corner region, so that sides pass in many lines.
const std::vector<std::string> kTenEmptiesBottomLeft = {
    "B B B B B B B B B R", "R B B R R R R R R R", "B B B R B R R R B R", "B B B R B B R B B R", "B R B R R B R R B R",
    ". B R R B B R B B R", "B B B R B R R R B R", "B . . B R R B B R R", ". . . R B B B R R R", ". . . R . B R R R R",
};
// Ten empties split between the bottom left and top left corners, away from most of the board, so
// passes come up in many lines of the solve.
const std::vector<std::string> kTenEmptiesTwoCorners = {
    ". . R R R R R R R R", "B . R B R R R B R R", "R B R R R B B R B R", "R R B B B B R B B R", "R R R B B R B B R R",
    "R R R B R R B B R R", "R R R R R B B R R R", ". R R R B B R B R R", ". . R R B B B R R R", ". . . R . B B B B B",
};

TEST(MasterSolve, AgreesWithTheExhaustiveSearchOnWrittenPositions) {
  struct Case {
    const char* what;
    const std::vector<std::string>& rows;
  };
  const Case cases[] = {{"ten empties at the bottom left", kTenEmptiesBottomLeft},
                        {"ten empties by two corners", kTenEmptiesTwoCorners}};
  for (const Case& c : cases) {
    for (bool blue : {true, false}) {
      const Position p = fromRows(c.rows, blue);
      const int expected = exhaustive(p);
      Master master(1 << 20);
      // Both sides have moves in these positions, so the solve must end exact and name a move.
      const SearchResult r = master.search(p, unlimited());
      EXPECT_TRUE(r.exact) << c.what;
      EXPECT_EQ(r.score, expected) << c.what << (blue ? ", blue" : ", red") << " to move";
      ASSERT_NE(r.move, kPass) << c.what;
      // The chosen move must reach the solved score, not just the score be right.
      EXPECT_EQ(exhaustiveAfter(p, r.move), expected) << c.what << " move " << r.move;
    }
  }
}

TEST(MasterSolve, AgreesWithTheExhaustiveSearchOnRandomGames) {
  Master master(1 << 20);
  for (int empties = 1; empties <= 10; ++empties) {
    // Ten games up to 8 empties but only four at 9 and 10, as the exhaustive search grows fast
    // with each empty.
    for (const Position& p : positionsWithEmpties(empties, empties <= 8 ? 10 : 4, 100 + empties)) {
      const int expected = exhaustive(p);
      // The same engine solves every position; newGame between them keeps any earlier search from
      // affecting the next.
      master.newGame();
      const SearchResult r = master.search(p, unlimited());
      ASSERT_TRUE(r.exact) << empties << " empties\n" << boardText(p.board());
      ASSERT_EQ(r.score, expected) << empties << " empties\n" << boardText(p.board());
      ASSERT_NE(r.move, kPass);
      EXPECT_EQ(exhaustiveAfter(p, r.move), expected) << empties << " empties, move " << r.move << "\n"
                                                      << boardText(p.board());
    }
  }
}

TEST(MasterSolve, FindsTheWinWhereOtherMovesLose) {
  Master master(1 << 20);
  int tried = 0;
  for (int empties = 4; empties <= 9; ++empties) {
    for (const Position& p : positionsWithEmpties(empties, 12, 300 + empties)) {
      bool someWin = false, someLoss = false;
      for (Bits t = p.targets(); t; t &= t - 1) {
        const bool wins = winsWith(p, exhaustiveAfter(p, firstOf(t)));
        someWin = someWin || wins;
        someLoss = someLoss || !wins;
      }
      // Only positions where the choice decides the game are kept: some move wins and some move
      // loses.
      if (!someWin || !someLoss) continue;
      ++tried;
      master.newGame();
      const SearchResult r = master.search(p, unlimited());
      EXPECT_TRUE(winsWith(p, exhaustiveAfter(p, r.move))) << "move " << r.move << "\n" << boardText(p.board());
      EXPECT_TRUE(winsWith(p, r.score));
    }
  }
  // Guards against the seeds giving no such position, which would let the test pass without
  // checking anything.
  EXPECT_GT(tried, 0) << "no position had both winning and losing moves";
}

TEST(MasterSolve, EqualCountsAtTheEndGoToRed) {
  // Blue's three moves all turn the disc on 11 and end the game at five discs each: a loss for
  // blue, and with the colours swapped, a win for red. The search is cut at one move, so only
  // the rule of the end tells these moves from a position still in play.
  const std::vector<std::string> rows = {
      "B B . . . . . . . .", "B R . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
      ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . R R", ". . . . . . . R R R",
  };
  // Blue's moves are 12, 21 and 22, each flanking 11 from 10, 1 or 0, which makes five discs each
  // with no move left for either side.
  const Position blue = fromRows(rows, true);
  ASSERT_EQ(countOf(blue.targets()), 3);
  const Position red = colourSwapped(blue);
  SearchLimits oneMove = unlimited();
  oneMove.depth = 1;
  Master master(1 << 20);
  const SearchResult b = master.search(blue, oneMove);
  EXPECT_FALSE(b.exact);
  // At depth 1 the search is not exact, but it must see the end and score it as a loss on the win
  // scale, not as a middling evaluation.
  EXPECT_LT(b.score, -kWinScore / 2);
  const SearchResult r = master.search(red, oneMove);
  EXPECT_GT(r.score, kWinScore / 2);

  const SearchResult solved = master.search(blue, unlimited());
  EXPECT_TRUE(solved.exact);
  // The exact solve reports the disc difference, here 5 - 5 = 0, rather than the win-scale score.
  EXPECT_EQ(solved.score, 0);
  // finalScore's third argument says whether the first side is red: the same 5-5 count after 12 is
  // -kWinScore for blue and kWinScore for red.
  EXPECT_EQ(finalScore(blue.blue | bitOf(12) | bitOf(11), blue.red & ~bitOf(11), false), -kWinScore);
  EXPECT_EQ(finalScore(red.red | bitOf(12) | bitOf(11), red.blue & ~bitOf(11), true), kWinScore);
}

TEST(MasterSearch, TakesTheCornerOnOffer) {
  // Blue can take the corner at 0 across the top edge, or play one of its moves in the middle.
  const std::vector<std::string> rows = {
      ". R R R B . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . R R R . . . .", ". . . R B R R . . .",
      ". . . B B B R . . .", ". . . . R . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
  };
  const Position base = fromRows(rows, true);
  ASSERT_TRUE(base.targets() & bitOf(0));
  ASSERT_GT(countOf(base.targets()), 3);
  // Eight symmetries, each with and without swapped colours, so the corner must be found from
  // every side and for either colour; the answer is cell 0 carried by the same symmetry.
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    for (bool swap : {false, true}) {
      const Position p = swap ? colourSwapped(turned(base, symmetry)) : turned(base, symmetry);
      for (int depth : {1, 4, 7}) {
        SearchLimits limits = unlimited();
        limits.depth = depth;
        Master master(1 << 20);
        EXPECT_EQ(master.search(p, limits).move, turnedCell(0, symmetry))
            << "symmetry " << symmetry << (swap ? ", red" : ", blue") << ", depth " << depth;
      }
    }
  }
}

TEST(MasterSearch, EvaluatesEveryTurnOfTheBoardAlike) {
  for (int empties : {80, 50, 25}) {
    for (const Position& p : positionsWithEmpties(empties, 6, 500 + empties)) {
      // The evaluation of a position must not change under any turn or mirror, for the main
      // evaluation and for the plain player's.
      const int expected = evaluate(p.own(), p.opp(), p.targets());
      for (int symmetry = 1; symmetry < 8; ++symmetry) {
        const Position q = turned(p, symmetry);
        EXPECT_EQ(evaluate(q.own(), q.opp(), q.targets()), expected) << "symmetry " << symmetry << "\n"
                                                                     << boardText(p.board());
        EXPECT_EQ(plainEvaluate(q.own(), q.opp()), plainEvaluate(p.own(), p.opp())) << "symmetry " << symmetry;
      }
    }
  }
}

TEST(MasterSearch, PassesOrEndsWhenTheSideHasNoMove) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool over;
  };
  const Case cases[] = {
      {"blue has no move, red has",
       {"R B B . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
        ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
        ". . . . . . . . . .", ". . . . . . . . . ."},
       false},
      {"neither side can move",
       {"B . . . . . . . . R", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
        ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
        ". . . . . . . . . .", "R . . . . . . . . ."},
       true},
  };
  for (const Case& c : cases) {
    const Position p = fromRows(c.rows, true);
    Master master(1 << 20);
    const SearchResult r = master.search(p, unlimited());
    EXPECT_EQ(r.move, kPass) << c.what;
    // A pass with the game still going is not a solved result; only a position where neither side
    // can move is exact.
    EXPECT_EQ(r.exact, c.over) << c.what;
    if (c.over) {
      // Blue has one disc on 0 and red two, on 9 and 90: a difference of -1 for blue, who is to
      // move.
      EXPECT_EQ(r.score, -1) << c.what;
    }
    // The plain player must also pass, in both positions.
    EXPECT_EQ(plainMove(p, 3).move, kPass) << c.what;
  }
}

TEST(MasterSearch, AStopGivenBeforehandStillAnswersALegalMove) {
  // The stop is set before the search starts: it must end at depth 0 yet still give a legal move.
  std::atomic<bool> stop{true};
  SearchLimits limits = unlimited();
  limits.stop = &stop;
  for (const Position& p : positionsWithEmpties(60, 5, 11)) {
    Master master(1 << 20);
    const SearchResult r = master.search(p, limits);
    EXPECT_EQ(r.depth, 0);
    EXPECT_TRUE(p.targets() & bitOf(r.move)) << r.move;
  }
}

TEST(MasterSearch, AStopFromAnotherThreadEndsASearchWithoutLimits) {
  // Without a stop that works, this search would go on to the end of the game.
  std::atomic<bool> started{false}, stop{false};
  // The clock sets `started` when first read, so the main thread waits until the search is running
  // before setting the stop.
  Master master(1 << 20, [&started] {
    started = true;
    return std::chrono::steady_clock::now();
  });
  SearchLimits limits = unlimited();
  limits.stop = &stop;
  const Position p = positionsWithEmpties(70, 1, 12).front();
  SearchResult r;
  std::thread worker([&] { r = master.search(p, limits); });
  while (!started) std::this_thread::yield();
  stop = true;
  worker.join();
  EXPECT_FALSE(r.exact);
  EXPECT_TRUE(p.targets() & bitOf(r.move)) << r.move;
}

TEST(MasterSearch, KeepsToTheTimeBudgetOnTheClockItIsGiven) {
  // A clock that moves on by a millisecond each time it is read.
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  // The clock moves on 1 ms at each read, so the time that has passed equals the number of reads:
  // with a 5 ms budget, at most 6 reads may happen.
  Master master(1 << 20, [now] { return *now += 1ms; });
  for (auto budget : {5ms, 40ms}) {
    const auto before = *now;
    SearchLimits limits;
    limits.time = budget;
    const Position p = positionsWithEmpties(70, 1, 13).front();
    const SearchResult r = master.search(p, limits);
    EXPECT_LE(*now - before, budget + 1ms) << budget.count();
    // Even the 5 ms budget must allow one whole depth, so the move comes from a search and not a
    // fallback.
    EXPECT_GE(r.depth, 1) << budget.count();
    EXPECT_TRUE(p.targets() & bitOf(r.move)) << r.move;
  }
}

TEST(MasterSearch, TwoEnginesOnTwoThreadsSearchAsEachAlone) {
  const std::vector<Position> positions = positionsWithEmpties(50, 2, 14);
  ASSERT_EQ(positions.size(), 2u);
  SearchLimits limits = unlimited();
  // A node limit, not time, bounds these searches, so results don't depend on thread timing and
  // equal node counts show the engines share no state.
  limits.nodes = 60000;
  SearchResult alone[2], together[2];
  for (int i = 0; i < 2; ++i) alone[i] = Master(1 << 20).search(positions[static_cast<std::size_t>(i)], limits);
  std::thread a([&] { together[0] = Master(1 << 20).search(positions[0], limits); });
  std::thread b([&] { together[1] = Master(1 << 20).search(positions[1], limits); });
  a.join();
  b.join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(together[i].move, alone[i].move);
    EXPECT_EQ(together[i].depth, alone[i].depth);
    EXPECT_EQ(together[i].nodes, alone[i].nodes);
    EXPECT_EQ(together[i].score, alone[i].score);
  }
}

// After newGame, an engine that already searched another position must match a fresh one down to
// the node count.
TEST(MasterSearch, ANewGameSearchesAsAFreshEngine) {
  const Position p = positionsWithEmpties(60, 1, 15).front();
  SearchLimits limits = unlimited();
  limits.depth = 5;
  Master used(1 << 20);
  used.search(positionsWithEmpties(40, 1, 16).front(), limits);
  used.newGame();
  const SearchResult again = used.search(p, limits);
  const SearchResult fresh = Master(1 << 20).search(p, limits);
  EXPECT_EQ(again.move, fresh.move);
  EXPECT_EQ(again.nodes, fresh.nodes);
  EXPECT_EQ(again.score, fresh.score);
}

// The plain player's alpha-beta must choose as a search of every line to the same depth does.
int plainMinimax(Bits own, Bits opp, bool redToMove, int depth) {
  // The same alpha-beta-free search: every move to `depth`, with the plain evaluation at the
  // leaves.
  const Bits targets = legalTargets(own, opp);
  if (!targets) {
    // Neither side can move: the game is over and finalScore gives the result from own's view;
    // redToMove says whether own is red.
    if (!legalTargets(opp, own)) return finalScore(own, opp, redToMove);
    // A pass hands the move over without using depth, so a line of passes still reaches the same
    // depth of moves.
    return -plainMinimax(opp, own, !redToMove, depth);
  }
  // Depth runs out only for a side that has a move, so a finished game is always scored by the end
  // rule, not by the evaluation.
  if (depth == 0) return plainEvaluate(own, opp);
  // Below any score a line can return, so the first move always replaces it.
  int best = -2 * kWinScore;
  for (Bits t = targets; t; t &= t - 1) {
    const int cell = firstOf(t);
    const Bits turned = turnedBy(cell, own, opp);
    // The move turns the captured discs and adds the placed one; the sides then swap roles.
    best = std::max(best, -plainMinimax(opp & ~turned, own | turned | bitOf(cell), !redToMove, depth - 1));
  }
  return best;
}

TEST(PlainPlayer, ChoosesAsTheFullSearchOfTheSameDepth) {
  for (int empties : {90, 60, 30, 8}) {
    for (const Position& p : positionsWithEmpties(empties, 4, 600 + empties)) {
      for (int depth = 1; depth <= 3; ++depth) {
        // Strict > keeps the first of equal scores, and cells come lowest first, so ties go to the
        // lowest cell; a position without moves leaves kPass.
        int best = kPass, bestScore = 0;
        for (Bits t = p.targets(); t; t &= t - 1) {
          const int cell = firstOf(t);
          const Bits turned = turnedBy(cell, p.own(), p.opp());
          // After own's move the opponent moves, and it is red exactly when blue just moved, so
          // blueToMove is passed as redToMove.
          const int score = -plainMinimax(p.opp() & ~turned, p.own() | turned | bitOf(cell), p.blueToMove, depth - 1);
          if (best == kPass || score > bestScore) best = cell, bestScore = score;
        }
        EXPECT_EQ(plainMove(p, depth).move, best) << "depth " << depth << "\n" << boardText(p.board());
      }
    }
  }
}

}  // namespace
