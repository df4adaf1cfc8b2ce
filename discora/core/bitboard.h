// The board as two 100-bit sets, one per side, for the searching players: legal targets, the discs a
// move turns and the hand-over with passes, all by whole-board shifts.
#pragma once

#include "core/board.h"

#include <bit>
#include <cstdint>

namespace discora {

// Bit i is cell i (row i / 10, column i % 10). g++ and clang both have the 128-bit integer.
__extension__ typedef unsigned __int128 Bits;

// The move of a side that has none: the turn goes to the other side.
constexpr int kPass = -1;

constexpr Bits bitOf(int cell) { return Bits{1} << cell; }

constexpr Bits kBoardBits = (Bits{1} << kCells) - 1;

constexpr Bits columnBits(int column) {
  Bits b = 0;
  for (int row = 0; row < 10; ++row) b |= bitOf(10 * row + column);
  return b;
}

constexpr Bits rowBits(int row) { return ((Bits{1} << 10) - 1) << (10 * row); }

// Discs that a sideways or diagonal run can pass over: a run that turns discs in columns 0 or 9
// would have to go on past the edge.
constexpr Bits kInnerColumns = kBoardBits & ~columnBits(0) & ~columnBits(9);
constexpr Bits kEdgeBits = rowBits(0) | rowBits(9) | columnBits(0) | columnBits(9);
constexpr Bits kCornerBits = bitOf(0) | bitOf(9) | bitOf(90) | bitOf(99);

// Counted in place: without a popcount instruction in the baseline x86-64 the standard one is a call.
inline int countOf(Bits b) {
  auto count64 = [](std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
  };
  return count64(static_cast<std::uint64_t>(b)) + count64(static_cast<std::uint64_t>(b >> 64));
}

// The lowest cell of a non-empty set.
inline int firstOf(Bits b) {
  const auto low = static_cast<std::uint64_t>(b);
  return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(b >> 64));
}

template <int Step>
constexpr Bits shifted(Bits b) {
  if constexpr (Step > 0)
    return b << Step;
  else
    return b >> -Step;
}

namespace bits_detail {

// One direction of the move scan: runs of the opponent's discs that start beside one of the
// mover's, ending on an empty cell. A run on this board holds at most eight discs.
template <int Step>
inline Bits targetsAlong(Bits own, Bits runnable, Bits empty) {
  Bits run = shifted<Step>(own) & runnable;
  for (int i = 0; i < 7; ++i) run |= shifted<Step>(run) & runnable;
  return shifted<Step>(run) & empty;
}

template <int Step>
inline Bits turnedAlong(Bits placed, Bits own, Bits runnable) {
  Bits run = 0;
  Bits next = shifted<Step>(placed) & runnable;
  while (next) {
    run |= next;
    next = shifted<Step>(next);
    if (next & own) return run;
    next &= runnable;
  }
  return 0;
}

}  // namespace bits_detail

// The cells where the side owning `own` may place a disc.
inline Bits legalTargets(Bits own, Bits opp) {
  using namespace bits_detail;
  const Bits empty = ~(own | opp) & kBoardBits;
  const Bits side = opp & kInnerColumns;
  return targetsAlong<1>(own, side, empty) | targetsAlong<-1>(own, side, empty) | targetsAlong<10>(own, opp, empty) |
         targetsAlong<-10>(own, opp, empty) | targetsAlong<9>(own, side, empty) | targetsAlong<-9>(own, side, empty) |
         targetsAlong<11>(own, side, empty) | targetsAlong<-11>(own, side, empty);
}

// The opponent's discs a disc placed on `cell` turns; empty when the cell is no legal target.
inline Bits turnedBy(int cell, Bits own, Bits opp) {
  using namespace bits_detail;
  const Bits placed = bitOf(cell);
  const Bits side = opp & kInnerColumns;
  return turnedAlong<1>(placed, own, side) | turnedAlong<-1>(placed, own, side) | turnedAlong<10>(placed, own, opp) |
         turnedAlong<-10>(placed, own, opp) | turnedAlong<9>(placed, own, side) | turnedAlong<-9>(placed, own, side) |
         turnedAlong<11>(placed, own, side) | turnedAlong<-11>(placed, own, side);
}

// The eight neighbours of every cell of the set, on the board.
inline Bits neighboursOf(Bits b) {
  const Bits fromLeft = b & ~columnBits(9);   // may step east
  const Bits fromRight = b & ~columnBits(0);  // may step west
  return (shifted<1>(fromLeft) | shifted<-1>(fromRight) | shifted<10>(b) | shifted<-10>(b) | shifted<11>(fromLeft) |
          shifted<-9>(fromLeft) | shifted<9>(fromRight) | shifted<-11>(fromRight)) &
         kBoardBits;
}

// A position of the game: both sides' discs and who is to move.
struct Position {
  Bits blue = 0;
  Bits red = 0;
  bool blueToMove = true;

  // Blue at 44 and 55, red at 45 and 54, blue to move.
  static Position start();
  // Markers are free squares that the window marks, so they count as empty here.
  static Position fromBoard(const Board& board, bool blueToMove);
  Board board() const;

  Bits own() const { return blueToMove ? blue : red; }
  Bits opp() const { return blueToMove ? red : blue; }
  Bits empty() const { return ~(blue | red) & kBoardBits; }
  Bits targets() const { return legalTargets(own(), opp()); }
  // Neither side can move: a full board, a side without discs or two passes in a row.
  bool over() const { return !targets() && !legalTargets(opp(), own()); }
  // At the end: blue needs more discs than red, equal counts go to red.
  bool blueWins() const { return countOf(blue) > countOf(red); }

  // Places the mover's disc on a legal target and turns the captured discs; the turn goes to the
  // other side, or comes straight back when the other side has no move and this one has.
  Position play(int cell) const;
  // The other side to move on the same discs.
  Position passed() const { return {blue, red, !blueToMove}; }

  bool operator==(const Position&) const = default;
};

}  // namespace discora
