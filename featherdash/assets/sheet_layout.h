// Where featherdash's sprite sheet keeps its pictures, shared by the generator and the tests.
//
// Cells follow the game's rule: an object of w x h in cell (c, r) starts at pixel
// (c * (w + 1) + 1, r * (h + 1) + 1), so every row of 32-pixel-high pictures starts at
// y = 33 r + 1 whatever their width, and a row holds cells of one width only.
//
//   row 0  (32 wide)  player frames 0-9 in cells 0-9, goal slot in cell 10, player frame 20 in 11
//   row 1  (32 wide)  player frames 10-19 in cells 0-9
//   row 2  (32 wide)  chaser frames 0-5 in cells 0-5
//   row 3  (32 wide)  racing cars
//   row 4  (48 wide)  hunter in cell 4; the 48 x 12 marker read from pixel (246, 153) is the
//                     lower twelve rows of cell 5, whose upper twenty rows stay empty
//   row 5  (48 wide)  saloon cars
//   row 6  (64 wide)  vans
//   row 7  (96 wide)  lorries
//   row 8  (128 wide) buses and tankers
// Each car row holds its pictures facing left (the upper lanes drive left) in its first half and
// the same pictures facing right in its second half.
#pragma once

namespace featherdash::art {

constexpr int kSheetWidth = 640;  // a multiple of 4, so rows need no padding
constexpr int kSheetRows = 9;
constexpr int kSheetHeight = kSheetRows * 33 + 1;

constexpr int kRoadWidth = 640;
constexpr int kRoadHeight = 480;

// Top-left pixel of cell (column, row) for an object of width x height.
constexpr int cellX(int column, int width) { return column * (width + 1) + 1; }
constexpr int cellY(int row, int height) { return row * (height + 1) + 1; }

constexpr int kMarkerX = 246, kMarkerY = 153, kMarkerW = 48, kMarkerH = 12;
constexpr int kHunterColumn = 4, kHunterRow = 4, kHunterW = 48;
constexpr int kGoalColumn = 10;
constexpr int kLastPlayerFrameColumn = 11;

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

// Screen rows of the road, top to bottom.
constexpr int kStatusTop = 0, kGoalTop = 32, kUpperLanesTop = 64, kMiddleTop = 224,
              kLowerLanesTop = 288, kStartTop = 448;
constexpr int kLaneY[10] = {64, 96, 128, 160, 192, 288, 320, 352, 384, 416};
constexpr int kGoalSlotX[6] = {60, 160, 260, 360, 460, 560};

}  // namespace featherdash::art
