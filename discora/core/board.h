// The Reversi board of discora: 100 playing cells, their four states, the eight scan directions
// and the move list in the order every choice of the computer player depends on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace discora {

constexpr int kCells = 100;

// A marker is a free square that is a legal target; how it looks is the window's business, so a
// marker that looks like an empty square is still a marker here.
enum class Cell : std::uint8_t { Empty, Blue, Red, Marker };

using Board = std::array<Cell, kCells>;

// Side numbers as the rules use them: 1 = blue, 2 = red.
constexpr Cell discOf(int side) { return side == 1 ? Cell::Blue : Cell::Red; }

// One legal-move entry: the target cell, the direction code (1..8, from anchor to target) and the
// number of the other side's discs in between (one digit, capped at 9).
struct Entry {
  int target = 0;
  int code = 0;
  int count = 0;
  bool operator==(const Entry&) const = default;
};

// Entries in list order: direction codes 1 to 8, anchors ascending within a code. A target occurs
// once per direction in which it captures.
class MoveList {
 public:
  MoveList() { entries_.reserve(64); }
  void clear() { entries_.clear(); }
  void add(const Entry& e) { entries_.push_back(e); }
  int size() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
  Entry& operator[](int i) { return entries_[static_cast<std::size_t>(i)]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  // The text form: per entry the target's two digits, the direction digit, the count digit and a
  // blank, e.g. "4611 5321 ".
  std::string text() const;
  bool operator==(const MoveList&) const = default;

 private:
  std::vector<Entry> entries_;
};

struct Direction {
  int code;
  int scanStep;  // from the anchor towards the target
  int turnStep;  // from the target back towards the anchor
};

// Codes 1..8: east, west, south, north, north-east, south-east, north-west, south-west.
const Direction& direction(int code);

// How many cells lie beyond `anchor` in the scan direction of `code` before the board's edge.
int cellsBeyond(int code, int anchor);

// Builds the list of legal moves of `side` (1 or 2) on `board`.
void listMoves(const Board& board, int side, MoveList& out);

}  // namespace discora
