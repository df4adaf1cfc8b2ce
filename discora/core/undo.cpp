// Undo and redo: the state after every move of a game, and the steps between the turns of a person.
#include "core/game.h"

namespace discora {

GameState Game::state() const { return {board_, moveList_, blueToMove, blueCount, redCount, passes, finished, mode}; }

// Kept only for a game that has begun: the rules also play moves for the engine tool and tests.
void Game::record() {
  if (history_.empty()) return;
  history_.resize(current_ + 1);  // a move after an undo replaces what could have been redone
  history_.push_back(state());
  current_ = history_.size() - 1;
}

// A person's turn, or the end: against the computer the states in between are the computer's.
bool Game::turnOfPerson(const GameState& s) const { return !againstComputer_ || s.finished || s.blueToMove; }

int Game::previousTurn() const {
  for (std::size_t i = current_; i-- > 0;)
    if (turnOfPerson(history_[i])) return static_cast<int>(i);
  return -1;
}

bool Game::canUndo() const { return previousTurn() >= 0; }

bool Game::canRedo() const { return current_ + 1 < history_.size(); }

void Game::undo() {
  const int to = previousTurn();
  if (to < 0) return;
  current_ = static_cast<std::size_t>(to);
  restore(history_[current_]);
}

// To the next turn of a person, or to the last state kept when none follows: a move whose reply
// the computer never made (its thinking was abandoned) leaves it the computer's turn.
void Game::redo() {
  if (!canRedo()) return;
  std::size_t to = current_ + 1;
  while (to + 1 < history_.size() && !turnOfPerson(history_[to])) ++to;
  current_ = to;
  restore(history_[current_]);
}

void Game::restore(const GameState& s) {
  const bool wasFinished = finished;
  board_ = s.board;
  moveList_ = s.moveList;
  blueToMove = s.blueToMove;
  blueCount = s.blueCount;
  redCount = s.redCount;
  passes = s.passes;
  finished = s.finished;
  mode = s.mode;
  for (int i = 0; i < kCells; ++i) view_.cellChanged(i);
  view_.showTurn(blueToMove);
  view_.showCounts(blueCount, redCount);
  view_.showMarkers();
  // The ticker tells of the end only while the game stands at it.
  if (finished && !wasFinished) view_.showGameOver();
  if (!finished && wasFinished) view_.prepareTicker();
}

}  // namespace discora
