// How featherdash's sprite sheet is laid out around the cells the game reads (core/geometry.h).
//
// Cells follow the game's rule (cellX, cellY), so every row of 32-pixel-high pictures starts at
// y = 33 r + 1 whatever their width, and a row holds cells of one width only.
//
//   rows 0-2 (32 wide) the player's frames, the goal slot and the chaser's frames
//   row 3  (32 wide)  racing cars
//   row 4  (48 wide)  the hunter; the marker's 48 x 12 pixels are the lower twelve rows of the
//                     cell after the hunter's, whose upper twenty rows stay empty
//   row 5  (48 wide)  saloon cars
//   row 6  (64 wide)  vans
//   row 7  (96 wide)  lorries
//   row 8  (128 wide) buses and tankers
// Each car row holds its pictures facing left (the upper lanes drive left) in its first half and
// the same pictures facing right in its second half.
#pragma once

#include "core/geometry.h"

namespace featherdash::art {

constexpr int kSheetWidth = 640;  // a multiple of 4, so rows need no padding
constexpr int kSheetRows = 9;
constexpr int kSheetHeight = kSheetRows * 33 + 1;

// The car rows: width, row, and how many pictures face each way.
struct CarRow {
  int width;
  int row;
  int perDirection;
};
constexpr CarRow kCarRows[] = {{32, 3, 8}, {48, 5, 6}, {64, 6, 4}, {96, 7, 3}, {128, 8, 2}};

// Column of picture `index` of a car row, facing left or right.
constexpr int carColumn(const CarRow& row, int index, bool facingRight) {
  return index + (facingRight ? row.perDirection : 0);
}

}  // namespace featherdash::art
