// Undo and redo, and the Master's turn in a game: an undo puts the game and all the window shows
// back as they stood at the person's turn before, a redo as they stood at the next, and the
// Master's move is asked of the view and played unless its thinking was abandoned.
#include "core/game.h"
#include "core/master.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

using namespace discora;
using namespace discora::testing;

namespace {

// What the window shows, known only from the calls the rules make on the view.
struct Shown {
  Board cells{};
  bool blueTurn = true;
  int blue = 0, red = 0;
  bool gameOver = false;
  bool operator==(const Shown&) const = default;
};

// Shows what the rules ask, as the window does, and thinks for the Master as it is told: each
// answer in turn, then the Master's own choice.
struct ShowingView : Recorder {
  const Game* game = nullptr;
  Shown shown;
  std::deque<int> answers;
  struct Think {
    Position position;
    int pauseMs, budgetMs;
  };
  std::vector<Think> thinks;

  void cellChanged(int cell) override { shown.cells[static_cast<std::size_t>(cell)] = game->cell(cell); }
  void showTurn(bool blue) override {
    Recorder::showTurn(blue);
    shown.blueTurn = blue;
  }
  void showCounts(int blue, int red) override {
    Recorder::showCounts(blue, red);
    shown.blue = blue;
    shown.red = red;
  }
  void prepareTicker() override {
    Recorder::prepareTicker();
    shown.gameOver = false;
  }
  void showGameOver() override {
    Recorder::showGameOver();
    shown.gameOver = true;
  }
  int thinkMasterMove(const Position& position, int pauseMs, int budgetMs) override {
    thinks.push_back({position, pauseMs, budgetMs});
    if (answers.empty()) return masterChoice(position);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  int count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

struct Played {
  GameState state;
  Shown shown;
};

struct GameWithView : ::testing::Test {
  GameWithView() { view.game = &game; }
  // Begins a game on the board NewBoard lays out.
  void begin(Mode mode, int level, bool computerBegins) {
    game.NewBoard();
    game.mode = mode;
    game.level = level;
    game.blueToMove = !computerBegins;
    game.markersVisible = true;
    game.beginPlay();
  }
  Played now() const { return {game.state(), view.shown}; }

  ShowingView view;
  ScriptedRandom random;
  Game game{view, random};
};

using Undo = GameWithView;
using MasterLevel = GameWithView;

TEST_F(Undo, StepsBackAndForthThroughAWholeGameExactly) {
  struct Case {
    const char* what;
    Mode mode;
    int level;
    bool computerBegins;
    unsigned seed;  // of the person's random moves
  };
  const Case cases[] = {
      {"two people", Mode::TwoPlayers, 4, false, 1},
      {"Novice, the person begins", Mode::AgainstComputer, 1, false, 2},
      {"Hardest, the computer begins", Mode::AgainstComputer, 4, true, 3},
      {"the Master, the computer begins", Mode::AgainstComputer, kMasterLevel, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    random.values = {0.13, 0.71, 0.42, 0.96, 0.05, 0.58};
    begin(c.mode, c.level, c.computerBegins);
    std::mt19937 rng(c.seed);
    // The person's turns, and the end.
    std::vector<Played> turns{now()};
    while (!game.finished) {
      ASSERT_TRUE(game.personToMove());
      const MoveList& list = game.moveList();
      game.PlayMove(list[static_cast<int>(rng() % static_cast<unsigned>(list.size()))].target);
      turns.push_back(now());
    }
    const int results = view.count("winner BLUE") + view.count("winner RED");
    ASSERT_TRUE(view.shown.gameOver);
    EXPECT_FALSE(game.canRedo());

    for (std::size_t k = turns.size() - 1; k-- > 0;) {
      ASSERT_TRUE(game.canUndo()) << "back to turn " << k;
      game.undo();
      EXPECT_EQ(game.state(), turns[k].state) << "turn " << k;
      EXPECT_EQ(view.shown, turns[k].shown) << "turn " << k;
      EXPECT_TRUE(game.personToMove()) << "turn " << k;
      EXPECT_FALSE(game.computerToMove()) << "turn " << k;
    }
    EXPECT_FALSE(game.canUndo());
    game.undo();  // at the start it does nothing
    EXPECT_EQ(game.state(), turns[0].state);

    for (std::size_t k = 1; k < turns.size(); ++k) {
      ASSERT_TRUE(game.canRedo()) << "on to turn " << k;
      game.redo();
      EXPECT_EQ(game.state(), turns[k].state) << "turn " << k;
      EXPECT_EQ(view.shown, turns[k].shown) << "turn " << k;
    }
    EXPECT_FALSE(game.canRedo());
    EXPECT_TRUE(game.finished);
    // Coming back to the end is no new result: the result window is not shown again.
    EXPECT_EQ(view.count("winner BLUE") + view.count("winner RED"), results);
  }
}

// The person's move, the computer's reply, the person's pass and the computer's second move: one
// step of undo and redo.
TEST_F(Undo, APassOfThePersonIsTakenBackWithBothOfTheComputersMoves) {
  game.board() = parseBoard({
      "RRRRRRRRRR",
      "RRRRRRRRBR",
      "RRBBRRBBBR",
      "RRBRRRBBBR",
      "RRRRRRBRBB",
      "RRBRRRBBBB",
      "RBRRRRBRBR",
      "RBRRRRRBR.",
      "RRRRBBBRR.",
      "RRRRR.B.BR",
  });
  game.mode = Mode::AgainstComputer;
  game.level = 2;
  game.blueToMove = true;
  game.blueCount = static_cast<int>(std::count(game.board().begin(), game.board().end(), Cell::Blue));
  game.redCount = static_cast<int>(std::count(game.board().begin(), game.board().end(), Cell::Red));
  game.ListMoves(1);
  view.shown = {game.board(), true, game.blueCount, game.redCount, false};  // as the window showed it
  game.beginPlay();
  const Played before = now();
  game.PlayMove(89);
  ASSERT_EQ(view.count("pause 300"), 2) << "the computer moved twice";
  ASSERT_TRUE(game.personToMove());
  const Played after = now();

  game.undo();
  EXPECT_EQ(game.state(), before.state);
  EXPECT_EQ(view.shown, before.shown);
  EXPECT_FALSE(game.canUndo());
  game.redo();
  EXPECT_EQ(game.state(), after.state);
  EXPECT_EQ(view.shown, after.shown);
}

TEST_F(Undo, AMoveAfterAnUndoDropsWhatCouldBeRedone) {
  begin(Mode::TwoPlayers, 4, false);
  game.PlayMove(46);
  game.PlayMove(game.moveList()[0].target);
  game.undo();
  game.undo();
  ASSERT_TRUE(game.canRedo());
  game.PlayMove(53);  // another first move
  EXPECT_FALSE(game.canRedo());
  game.undo();
  EXPECT_EQ(game.cell(53), Cell::Marker);
  EXPECT_EQ(game.cell(46), Cell::Marker);
  game.redo();
  EXPECT_EQ(game.cell(53), Cell::Blue);
  EXPECT_EQ(game.cell(46), Cell::Empty);
}

TEST_F(Undo, ANewBoardForgetsTheGame) {
  begin(Mode::TwoPlayers, 4, false);
  game.PlayMove(46);
  game.PlayMove(game.moveList()[0].target);
  game.undo();
  ASSERT_TRUE(game.canUndo());
  ASSERT_TRUE(game.canRedo());
  game.NewBoard();
  EXPECT_FALSE(game.canUndo());
  EXPECT_FALSE(game.canRedo());
  const GameState fresh = game.state();
  game.undo();
  game.redo();
  EXPECT_EQ(game.state(), fresh);
}

TEST_F(MasterLevel, TheComputersMoveIsAskedOfTheViewAndPlayedUnlessAbandoned) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // red to move
    std::deque<int> answers;
    int budgetMs;
    int played;  // the cell red takes, -1 for none
  };
  // The computer begins: targets 35, 46, 53 and 64.
  const std::vector<std::string> opening = {
      "..........", "..........", "..........", "..........", "....RB....",
      "....BR....", "..........", "..........", "..........", "..........",
  };
  // One target, 74, listed for two directions: forced.
  const std::vector<std::string> forced = {
      "..........", "..........", "..........", "..........", "....R.....",
      "..R.B.....", "...BB.....", "..........", "..........", "..........",
  };
  const Case cases[] = {
      {"the view's answer is played", opening, {46}, kMasterMoveMs, 46},
      {"a forced move is thought over for the pause only", forced, {74}, kComputerPauseMs, 74},
      {"abandoned: nothing is played", opening, {kAbandoned}, kMasterMoveMs, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.events.clear();
    view.thinks.clear();
    view.answers = c.answers;
    game.board() = parseBoard(c.rows);
    game.blueToMove = false;
    game.mode = Mode::AgainstComputer;
    game.level = kMasterLevel;
    game.markersVisible = true;
    game.finished = false;
    game.ListMoves(2);
    ASSERT_EQ(game.moveList().size(), c.budgetMs == kComputerPauseMs ? 2 : 4) << game.moveList().text();
    const Board before = game.board();

    game.ComputerMove();
    ASSERT_EQ(view.thinks.size(), 1u);
    EXPECT_EQ(view.thinks[0].position, Position::fromBoard(before, false));
    EXPECT_EQ(view.thinks[0].pauseMs, kComputerPauseMs);
    EXPECT_EQ(view.thinks[0].budgetMs, c.budgetMs);
    EXPECT_EQ(view.count("pause 300"), 0) << "the pause is part of the thinking";
    // The markers took the empty look for the thinking and came back after it.
    EXPECT_EQ(view.count("markers"), 2);
    EXPECT_TRUE(game.markersVisible);
    if (c.played >= 0) {
      EXPECT_EQ(game.cell(c.played), Cell::Red);
      EXPECT_FALSE(game.computerToMove());
    } else {
      EXPECT_EQ(game.board(), before);
      EXPECT_TRUE(game.computerToMove()) << "the computer's turn is still to be played";
    }
  }
}

// After an abandoned thinking the game stands after the person's move; an undo goes back before
// it, and a redo back to the computer's turn, which is then played.
TEST_F(MasterLevel, AnAbandonedReplyIsUndoneAndRedoneAsTheComputersTurn) {
  begin(Mode::AgainstComputer, kMasterLevel, false);
  const Played start = now();
  view.answers = {kAbandoned};
  game.PlayMove(46);
  ASSERT_TRUE(game.computerToMove());
  const Played waiting = now();
  ASSERT_TRUE(game.canUndo());
  game.undo();
  EXPECT_EQ(game.state(), start.state);
  EXPECT_EQ(view.shown, start.shown);
  game.redo();
  EXPECT_EQ(game.state(), waiting.state);
  EXPECT_EQ(view.shown, waiting.shown);
  ASSERT_TRUE(game.computerToMove());
  const int reply = game.moveList()[0].target;
  view.answers = {reply};
  game.ComputerMove();
  EXPECT_EQ(game.cell(reply), Cell::Red);
  EXPECT_TRUE(game.personToMove());
  EXPECT_FALSE(game.canRedo());
}

// Without a view that thinks alongside, level 5 is the Master's choice of a fixed number of
// positions: what ChooseTarget answers and what the default view plays after the pause. The first
// moves of a game are enough here; the Master's moves are checked against the game's in
// master_tests.cpp.
TEST(MasterChoice, IsTheLevelFiveChoiceAndAlwaysAListedTarget) {
  Recorder view;
  ScriptedRandom random;
  Game game(view, random);
  game.NewBoard();
  game.mode = Mode::AgainstComputer;
  game.level = kMasterLevel;
  game.blueToMove = false;
  game.beginPlay();  // the computer begins, through the default view
  EXPECT_TRUE(view.has("pause 300"));
  EXPECT_EQ(game.blueCount + game.redCount, 5);
  std::mt19937 rng(7);
  for (int turn = 0; turn < 8 && !game.finished; ++turn) {
    ASSERT_TRUE(game.blueToMove);
    const Position position = Position::fromBoard(game.board(), true);
    const int chosen = game.ChooseTarget();
    EXPECT_EQ(chosen, masterChoice(position));
    EXPECT_TRUE(position.targets() & bitOf(chosen)) << chosen;
    const MoveList& list = game.moveList();
    game.PlayMove(list[static_cast<int>(rng() % static_cast<unsigned>(list.size()))].target);
    EXPECT_EQ(game.blueCount + game.redCount, 7 + 2 * turn) << "the Master answered every move";
  }
  EXPECT_EQ(masterChoice(Position{bitOf(0), 0, true}), kPass);  // red has no disc: nobody moves
}

}  // namespace
