// Move listing: the eight scans over the board, in the fixed order the computer's tie-breaks use.
#include "core/board.h"

#include <algorithm>

namespace discora {
namespace {

// Each entry's code equals its index plus one, which direction() relies on. The entry order fixes
// the order of codes in every list that listMoves builds.
constexpr std::array<Direction, 8> kDirections{{
    {1, +1, -1},    // east
    {2, -1, +1},    // west
    {3, +10, -10},  // south
    {4, -10, +10},  // north
    {5, -9, +9},    // north-east
    {6, +11, -11},  // south-east
    {7, -11, +11},  // north-west
    {8, +9, -9},    // south-west
}};

}  // namespace

// The code must be 1..8. It indexes the table at code - 1, and nothing here checks the range.
const Direction& direction(int code) { return kDirections[static_cast<std::size_t>(code - 1)]; }

// For example, anchor 47 is row 4, column 7. East (code 1) gives 9 - 7 = 2 cells (48 and 49), and
// north-east (code 5) gives min(4, 2) = 2. An unknown code gives 0, so listMoves skips it.
int cellsBeyond(int code, int anchor) {
  const int r = anchor / 10;
  const int c = anchor % 10;
  switch (code) {
    case 1: return 9 - c;
    case 2: return c;
    case 3: return 9 - r;
    case 4: return r;
    case 5: return std::min(r, 9 - c);
    case 6: return std::min(9 - r, 9 - c);
    case 7: return std::min(r, c);
    case 8: return std::min(9 - r, c);
    default: return 0;
  }
}

std::string MoveList::text() const {
  std::string s;
  // Each entry writes exactly five characters.
  s.reserve(entries_.size() * 5);
  for (const Entry& e : entries_) {
    s += static_cast<char>('0' + e.target / 10);
    s += static_cast<char>('0' + e.target % 10);
    s += static_cast<char>('0' + e.code);
    // The cap keeps the count to a single digit, so every entry has the same width.
    s += static_cast<char>('0' + std::min(e.count, 9));
    s += ' ';
  }
  return s;
}

void listMoves(const Board& board, int side, MoveList& out) {
  out.clear();
  const Cell own = discOf(side);
  for (const Direction& d : kDirections) {
    for (int anchor = 0; anchor < kCells; ++anchor) {
      const int room = cellsBeyond(d.code, anchor);
      // A move needs at least one of the other side's discs and then a free cell beyond it, so
      // fewer than two cells of room cannot hold one.
      if (room < 2) continue;
      if (board[static_cast<std::size_t>(anchor)] != own) continue;
      const Cell first = board[static_cast<std::size_t>(anchor + d.scanStep)];
      if (first == Cell::Empty || first == own) continue;
      for (int k = 2; k <= room; ++k) {
        const int cell = anchor + k * d.scanStep;
        const Cell c = board[static_cast<std::size_t>(cell)];
        // A run closed by the mover's own disc captures nothing in this direction.
        if (c == own) break;
        if (c == Cell::Empty) {
          // For example, a blue anchor at 44, red at 45 and an empty 46 give k = 2 and the entry
          // {46, 1, 1}.
          out.add({cell, d.code, std::min(k - 1, 9)});
          break;
        }
      }
    }
  }
}

}  // namespace discora
