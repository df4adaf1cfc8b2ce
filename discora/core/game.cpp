// Playing a move: placing, turning run by run, counting, passing and ending the game.
#include "core/game.h"

namespace discora {

// Every board write goes through here, so the view redraws each cell that changes.
void Game::put(int i, Cell c) {
  board_[static_cast<std::size_t>(i)] = c;
  view_.cellChanged(i);
}

void Game::ListMoves(int side) {
  listMoves(board_, side, moveList_);
  MarkMoves();
}

void Game::MarkMoves() {
  for (const Entry& e : moveList_) put(e.target, Cell::Marker);
}

void Game::PlayMove(int cell) {
  // Only a cell carrying a marker can be played, so out-of-range cells and cells outside the
  // mover's list are ignored.
  if (cell < 0 || cell >= kCells || board_[static_cast<std::size_t>(cell)] != Cell::Marker) return;
  for (int i = 0; i < kCells; ++i)
    if (board_[static_cast<std::size_t>(i)] == Cell::Marker) put(i, Cell::Empty);
  put(cell, mover());
  view_.playDrop();
  // Turning has to come before AfterMove, because AfterMove replaces the move list with the next
  // side's moves.
  TurnDiscs(cell);
  AfterMove();
}

void Game::TurnDiscs(int cell) {
  const Cell disc = mover();
  // The list is read by position: it stays the mover's list while the discs turn.
  for (int n = 0; n < moveList_.size(); ++n) {
    const Entry e = moveList_[n];
    // One entry per capturing direction, so a move that captures in three directions turns three
    // runs.
    if (e.target != cell) continue;
    const int step = direction(e.code).turnStep;
    int current = cell;
    for (;;) {
      const int next = current + step;
      if (next < 0 || next >= kCells) break;
      // The run stops at the first disc equal to the one just turned, which is the mover's own
      // disc.
      if (board_[static_cast<std::size_t>(next)] == board_[static_cast<std::size_t>(current)]) break;
      view_.turnDisc(next, disc);
      put(next, disc);
      current = next;
    }
  }
}

void Game::AfterMove() {
  // Each pass through the loop hands the turn over; a side without moves adds a pass and the turn
  // goes back. Two passes in a row end the game.
  for (;;) {
    blueCount = 0;
    redCount = 0;
    blueToMove = !blueToMove;
    view_.showTurn(blueToMove);
    for (Cell c : board_) {
      if (c == Cell::Blue)
        ++blueCount;
      else if (c == Cell::Red)
        ++redCount;
    }
    view_.showCounts(blueCount, redCount);
    if (passes > 1 || blueCount + redCount == kCells) {
      // With equal counts, red < blue is false, so blueWins is false.
      EndOfGame(redCount < blueCount);  // equal counts go to red
      return;
    }
    // A side with no discs left loses.
    if (blueCount == 0 || redCount == 0) {
      EndOfGame(redCount == 0);
      return;
    }
    ListMoves(blueToMove ? 1 : 2);
    if (!moveList_.empty()) break;
    ++passes;
  }
  passes = 0;
  MarkMoves();
  record();
  if (mode == Mode::AgainstComputer && !blueToMove) ComputerMove();
}

void Game::EndOfGame(bool blueWins) {
  // The mode is changed before record, so the finished state is stored as TwoPlayers.
  mode = Mode::TwoPlayers;
  view_.showGameOver();
  finished = true;
  record();
  view_.showResult(blueWins);
}

void Game::NewBoard() {
  history_.clear();
  current_ = 0;
  finished = false;
  passes = 0;
  view_.prepareTicker();
  view_.showMarkers();
  for (int i = 0; i < kCells; ++i) put(i, Cell::Empty);
  put(44, Cell::Blue);
  put(55, Cell::Blue);
  put(45, Cell::Red);
  put(54, Cell::Red);
  blueCount = 2;
  redCount = 2;
  view_.showCounts(2, 2);
  ListMoves(1);
}

void Game::beginPlay() {
  view_.showMarkers();
  view_.showTurn(blueToMove);
  againstComputer_ = mode == Mode::AgainstComputer;
  history_.clear();
  if (!blueToMove) {
    // The computer begins: on the mirrored centre red's moves are exactly blue's listed ones.
    put(44, Cell::Red);
    put(55, Cell::Red);
    put(45, Cell::Blue);
    put(54, Cell::Blue);
    view_.showTurn(false);
  }
  // The first history entry is the position as play begins, which undo goes back to.
  history_.push_back(state());
  current_ = 0;
  if (!blueToMove) ComputerMove();
}

}  // namespace discora
