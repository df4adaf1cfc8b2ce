// Playing a move: placing, turning run by run, counting, passing and ending the game.
#include "core/game.h"

namespace discora {

void Game::put(int i, Cell c) {
  board_[static_cast<std::size_t>(i)] = c;
  view_.cellChanged(i);
}

void Game::ListMoves(int side) {
  listMoves(board_, side, MoveList_);
  MarkMoves();
}

void Game::MarkMoves() {
  for (const Entry& e : MoveList_) put(e.target, Cell::Marker);
}

void Game::PlayMove(int cell) {
  if (cell < 0 || cell >= kCells || board_[static_cast<std::size_t>(cell)] != Cell::Marker) return;
  for (int i = 0; i < kCells; ++i)
    if (board_[static_cast<std::size_t>(i)] == Cell::Marker) put(i, Cell::Empty);
  put(cell, mover());
  view_.playDrop();
  TurnDiscs(cell);
  AfterMove();
}

void Game::TurnDiscs(int cell) {
  const Cell disc = mover();
  // The list is read by position: it stays the mover's list while the discs turn.
  for (int n = 0; n < MoveList_.size(); ++n) {
    const Entry e = MoveList_[n];
    if (e.target != cell) continue;
    const int step = direction(e.code).turnStep;
    int current = cell;
    for (;;) {
      const int next = current + step;
      if (next < 0 || next >= kCells) break;
      if (board_[static_cast<std::size_t>(next)] == board_[static_cast<std::size_t>(current)]) break;
      view_.turnDisc(next, disc);
      put(next, disc);
      current = next;
    }
  }
}

void Game::AfterMove() {
  for (;;) {
    ContD = 0;
    ContL = 0;
    Turno = !Turno;
    view_.showTurn(Turno);
    for (Cell c : board_) {
      if (c == Cell::Blue) ++ContD;
      else if (c == Cell::Red) ++ContL;
    }
    view_.showCounts(ContD, ContL);
    if (Passes > 1 || ContD + ContL == kCells) {
      EndOfGame(ContL < ContD);  // equal counts go to red
      return;
    }
    if (ContD == 0 || ContL == 0) {
      EndOfGame(ContL == 0);
      return;
    }
    ListMoves(Turno ? 1 : 2);
    if (!MoveList_.empty()) break;
    ++Passes;
  }
  Passes = 0;
  MarkMoves();
  if (Modal == "PC" && !Turno) ComputerMove();
}

void Game::EndOfGame(bool blueWins) {
  Modal = "PP";
  view_.showGameOver();
  Finished = true;
  view_.showResult(blueWins);
}

void Game::NewBoard() {
  Finished = false;
  Passes = 0;
  view_.prepareTicker();
  view_.showMarkers();
  for (int i = 0; i < kCells; ++i) put(i, Cell::Empty);
  put(44, Cell::Blue);
  put(55, Cell::Blue);
  put(45, Cell::Red);
  put(54, Cell::Red);
  ContD = 2;
  ContL = 2;
  view_.showCounts(2, 2);
  ListMoves(1);
}

void Game::Begin() {
  view_.showMarkers();
  view_.showTurn(Turno);
  if (Turno) return;
  // The computer begins: on the mirrored centre red's moves are exactly blue's listed ones.
  put(44, Cell::Red);
  put(55, Cell::Red);
  put(45, Cell::Blue);
  put(54, Cell::Blue);
  view_.showTurn(false);
  ComputerMove();
}

}  // namespace discora
