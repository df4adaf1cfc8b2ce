// Where the road game's things are: the screen's lanes and goal slots, where the sprites start, and
// the cells of the sprite sheet that hold their pictures. Numbers only, no toolkit: the game, the
// art generator and the tests all take them from here.
#pragma once

#include <array>

namespace featherdash {

inline constexpr int kScreenWidth = 640, kScreenHeight = 480;
// The last column and row of the screen: the edges that sprites wrap at.
inline constexpr int kScreenRight = kScreenWidth - 1, kScreenBottom = kScreenHeight - 1;

// ---- the screen, top to bottom ----

// Six goal slots in the row below the status line.
inline constexpr int kGoalCount = 6;
inline constexpr std::array<int, kGoalCount> kGoalSlotX = {60, 160, 260, 360, 460, 560};
inline constexpr int kGoalY = 32;

// Five lanes above the middle strip drive to the left, five below it to the right; every car is
// 32 pixels high and fills its lane.
inline constexpr int kLaneCount = 10;
inline constexpr std::array<int, kLaneCount> kLaneY = {64, 96, 128, 160, 192, 288, 320, 352, 384, 416};
inline constexpr int kCarHeight = 32;
constexpr bool laneDrivesRight(int lane) { return lane >= kLaneCount / 2; }

// Where the sprites are made. The hunter's marker lies on the ground this far below the hunter.
inline constexpr int kPlayerStartX = 304, kPlayerStartY = 448;
inline constexpr int kChaserStartX = 500, kChaserStartY = 234;
inline constexpr int kHunterStartX = 100, kHunterStartY = 204;
inline constexpr int kMarkerBelowHunter = 52;

// ---- the sprite sheet ----

// Pictures sit in a grid of cells with one-pixel lines between them and along the sheet's left and
// top edges: cell (column, row) of a w x h picture starts at pixel (cellX(column, w), cellY(row, h)).
template <typename T>
constexpr T cellX(T column, T width) {
  return column * (width + 1) + 1;
}
template <typename T>
constexpr T cellY(T row, T height) {
  return row * (height + 1) + 1;
}

struct SheetCell {
  int column, row;
};

// The player, chaser and goal slot are 32 x 32. The player's frames 0-9 are row 0, 10-19 row 1 and
// frame 20 sits in cell (11, 0); the chaser's frames 0-5 are row 2.
inline constexpr int kSpriteSize = 32;
inline constexpr int kPlayerFrames = 21, kChaserFrames = 6;
constexpr SheetCell playerCell(int frame) { return frame == 20 ? SheetCell{11, 0} : SheetCell{frame % 10, frame / 10}; }
constexpr SheetCell chaserCell(int frame) { return {frame, 2}; }
inline constexpr SheetCell kGoalCell = {10, 0};

// The hunter, 48 x 32, and its 48 x 12 marker, which is read from a pixel position, not a cell.
inline constexpr int kHunterWidth = 48, kHunterHeight = 32;
inline constexpr SheetCell kHunterCell = {4, 4};
inline constexpr int kMarkerWidth = 48, kMarkerHeight = 12;
inline constexpr int kMarkerPixelX = 246, kMarkerPixelY = 153;

// ---- the play field: where each sprite may go and where it can be met ----

// The middle strip, between the upper lanes and the lower ones.
inline constexpr int kStripTop = 224, kStripBottom = kLaneY[kLaneCount / 2];

// The player: anywhere across the screen, from the goal row down to the pavement it starts on. A
// goal slot is reached only from above kGoalReachY.
inline constexpr int kPlayerMinX = 0, kPlayerMaxX = kScreenWidth - kSpriteSize;
inline constexpr int kPlayerMinY = kGoalY, kPlayerMaxY = kPlayerStartY;
inline constexpr int kGoalReachY = 48;

// The chaser keeps to a band over the middle strip. It chases a player who is below the band's top
// and above the lower lanes, and catches one only above kChaserReachY.
inline constexpr int kChaserMinX = 0, kChaserMaxX = kScreenWidth - kSpriteSize;
inline constexpr int kChaserMinY = 200, kChaserMaxY = 256;
inline constexpr int kChaserReachY = 272;

// The hunter roams a band above the middle strip, its marker on the ground below it; the marker
// takes only a player at kMarkerReachY or higher, closing in on the point kTakeOffsetX,
// kTakeOffsetY from the player's corner.
inline constexpr int kHunterMinX = -16, kHunterMaxX = 608;
inline constexpr int kHunterMinY = 172, kHunterMaxY = 225;
inline constexpr int kMarkerReachY = 256;
inline constexpr int kTakeOffsetX = -9, kTakeOffsetY = 26;

}  // namespace featherdash
