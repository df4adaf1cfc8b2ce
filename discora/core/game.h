// One game of discora: the board, the move list of the side to move, playing a move with the
// turning of captured discs, passes, the end of the game, the computer player's five levels and
// undo and redo. Everything the player sees or hears goes through GameView, which the main window
// implements.
#pragma once

#include "core/bitboard.h"
#include "core/board.h"

#include <array>
#include <cstddef>
#include <vector>

namespace discora {

// The computer's pause before each of its moves, so that the person sees the turn change.
constexpr int kComputerPauseMs = 300;

// Level 5, "5 - Master", searches: its whole time for a move, the pause included.
constexpr int kMasterLevel = 5;
constexpr int kMasterMoveMs = 1000;

// The Master's answer when the person ended its thinking (a new game, Exit, undo): nothing is played.
constexpr int kAbandoned = -2;

// The presentation steps the rules ask for. Calls that wait (the turning animation, the
// computer's pause and the Master's thinking, the result window) keep the window alive while they
// wait.
class GameView {
 public:
  virtual ~GameView() = default;
  virtual void cellChanged(int cell) = 0;              // redraw one board cell
  virtual void setCellVisible(int cell, bool on) = 0;  // hide or show one board cell
  virtual void playDrop() = 0;                         // placing sound
  virtual void turnDisc(int cell, Cell mover) = 0;     // turning animation of one disc, with sound
  virtual void showTurn(bool blueToMove) = 0;
  virtual void showCounts(int blue, int red) = 0;  // counters and share indicator
  virtual void showMarkers() = 0;                  // markers take the look markersVisible asks
  virtual void prepareTicker() = 0;                // ticker text and colours of play
  virtual void showGameOver() = 0;                 // ticker text and colours of the end
  virtual void showResult(bool blueWins) = 0;      // result window, waited for
  virtual void pause(int milliseconds) = 0;        // the computer's thinking pause
  // The Master's move for the side to move, thought out while the window stays alive: no sooner
  // than `pauseMs` and within about `budgetMs` in all; kAbandoned when the person ended the wait.
  // This default, for views that cannot think alongside (the engine tool, tests), pauses and then
  // takes the Master's choice as ChooseTarget makes it.
  virtual int thinkMasterMove(const Position& position, int pauseMs, int budgetMs);
};

// Uniform numbers in [0, 1). The window seeds it from the clock; tests script it.
class Random {
 public:
  virtual ~Random() = default;
  virtual void reseed() = 0;
  virtual double uniform() = 0;
};

// Who plays red. A finished game becomes TwoPlayers, so the computer never moves after the end.
enum class Mode { AgainstComputer, TwoPlayers };

// All that a move changes, as it stands once the move has ended: what undo and redo put back.
struct GameState {
  Board board{};  // the discs and the markers of the side to move
  MoveList moveList;
  bool blueToMove = true;
  int blueCount = 2;
  int redCount = 2;
  int passes = 0;
  bool finished = false;
  Mode mode = Mode::AgainstComputer;
  bool operator==(const GameState&) const = default;
};

class Game {
 public:
  Game(GameView& view, Random& random) : view_(view), random_(random) { board_.fill(Cell::Empty); }

  // Rules
  void ListMoves(int side);  // replaces MoveList with side's legal moves and marks their targets
  void MarkMoves();
  void PlayMove(int cell);  // a click on a board cell, or the computer's choice
  void NewBoard();
  // Begins play once the options are set: shows the markers and, when the computer begins,
  // swaps the centre and lets it move with the list NewBoard built.
  void beginPlay();

  // Computer player
  void ComputerMove();
  int ChooseTarget();  // the cell the current level picks from MoveList (no pause, no play)
  int ReplyPeak(int candidate, bool ringRule);

  // Whose turn it is: a person's, with a move to make, or the computer's, which has yet to move
  // (its thinking was abandoned, or a redo led to its turn).
  bool personToMove() const;
  bool computerToMove() const;

  // Undo and redo, from one turn of a person to the next: in a game against the computer an undo
  // takes back the person's last move together with the computer's replies after it, so that the
  // person is to move again. The history begins with play and ends with NewBoard.
  bool canUndo() const;
  bool canRedo() const;
  void undo();
  void redo();
  GameState state() const;

  // State
  Cell cell(int i) const { return board_[static_cast<std::size_t>(i)]; }
  const Board& board() const { return board_; }
  Board& board() { return board_; }
  const MoveList& moveList() const { return moveList_; }
  MoveList& moveList() { return moveList_; }
  Cell mover() const { return blueToMove ? Cell::Blue : Cell::Red; }

  bool blueToMove = true;
  int blueCount = 2;  // discs on the board
  int redCount = 2;
  int passes = 0;
  bool finished = false;
  Mode mode = Mode::AgainstComputer;
  int level = 4;               // of the computer player, 1 (novice) to 5 (master)
  bool markersVisible = true;  // markers in their visible look, not looking like empty squares
  int lastReplyPeak = 0;       // result of the last ReplyPeak

 private:
  void TurnDiscs(int cell);
  void AfterMove();
  void EndOfGame(bool blueWins);
  void put(int i, Cell c);
  int noviceTarget();
  int easyTarget();
  int mediumTarget();
  int hardestTarget();
  int masterTarget();
  int cornerRule() const;
  void record();
  void restore(const GameState& s);
  bool turnOfPerson(const GameState& s) const;
  int previousTurn() const;  // the entry an undo goes back to, -1 for none

  GameView& view_;
  Random& random_;
  Board board_{};
  MoveList moveList_;
  std::array<int, 3> slots_{-1, -1, -1};
  std::vector<GameState> history_;  // from the start of play, one entry per move
  std::size_t current_ = 0;         // the entry the game stands at
  bool againstComputer_ = false;    // the kind of game the history is of; the end makes every game TwoPlayers
};

}  // namespace discora
