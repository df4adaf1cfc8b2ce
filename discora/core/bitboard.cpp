// Positions as bit sets: to and from the board of cells, and playing a move with the game's passes.
#include "core/bitboard.h"

namespace discora {

Position Position::start() { return {bitOf(44) | bitOf(55), bitOf(45) | bitOf(54), true}; }

Position Position::fromBoard(const Board& board, bool blueToMove) {
  Position p;
  p.blueToMove = blueToMove;
  for (int i = 0; i < kCells; ++i) {
    const Cell c = board[static_cast<std::size_t>(i)];
    if (c == Cell::Blue) p.blue |= bitOf(i);
    if (c == Cell::Red) p.red |= bitOf(i);
  }
  return p;
}

Board Position::board() const {
  Board b{};
  for (int i = 0; i < kCells; ++i)
    b[static_cast<std::size_t>(i)] = (blue & bitOf(i)) ? Cell::Blue : (red & bitOf(i)) ? Cell::Red : Cell::Empty;
  return b;
}

Position Position::play(int cell) const {
  const Bits turned = turnedBy(cell, own(), opp());
  const Bits mine = own() | turned | bitOf(cell);
  const Bits theirs = opp() & ~turned;
  Position next = blueToMove ? Position{mine, theirs, false} : Position{theirs, mine, true};
  if (!next.targets() && next.passed().targets()) next = next.passed();
  return next;
}

}  // namespace discora
