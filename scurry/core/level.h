// The forty mazes of level.lvl, the maze of the level being played, the cell tests every rule
// uses, and the scrollable view onto the maze.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace scurry {

inline constexpr int kMazeSize = 32;  // cells per side
inline constexpr int kCellPixels = 20;
inline constexpr int kMazeBytes = kMazeSize * kMazeSize;
inline constexpr int kLevelCount = 40;
inline constexpr int kLevelFileBytes = kLevelCount * kMazeBytes;  // 40960

inline constexpr std::uint8_t kTunnel = 0;
inline constexpr std::uint8_t kWall = 1;
inline constexpr std::uint8_t kCave = 2;

// Row-major: the byte of cell (c, r) is at 32r + c.
struct Maze {
  std::array<std::uint8_t, kMazeBytes> cells{};

  // Cells outside the grid read as walls, so nothing can walk or blast off the maze.
  std::uint8_t at(int c, int r) const {
    if (c < 0 || r < 0 || c >= kMazeSize || r >= kMazeSize) return kWall;
    return cells[static_cast<std::size_t>(r * kMazeSize + c)];
  }
  bool isWall(int c, int r) const { return at(c, r) == kWall; }
  bool isTunnel(int c, int r) const { return at(c, r) == kTunnel; }
  bool isOpen(int c, int r) const { return at(c, r) != kWall; }  // rats may enter

  // The same tests at a pixel position of the maze.
  static int cellOf(int pixel) { return pixel >= 0 ? pixel / kCellPixels : -1; }
  bool isWallAt(int x, int y) const { return isWall(cellOf(x), cellOf(y)); }
  bool isTunnelAt(int x, int y) const { return isTunnel(cellOf(x), cellOf(y)); }
};

using LevelTable = std::array<Maze, kLevelCount>;

// A maze the game can run on: every border cell a wall and at least one open cell inside.
bool mazeIsPlayable(const Maze& maze);

// Fills the table from the bytes of a level file (any bytes after the first 40960 are ignored).
// False when there are fewer than 40960 bytes or a maze is not playable; the table is then
// left unchanged.
bool parseLevels(std::span<const std::uint8_t> bytes, LevelTable& table);

// Reads level.lvl (or another path) as above. False when it cannot be read or is refused.
bool loadLevels(const std::filesystem::path& file, LevelTable& table);

// The maze of level index L, and the tile set it is drawn with (0 ... 3).
inline const Maze& levelMaze(const LevelTable& table, int levelIndex) {
  return table[static_cast<std::size_t>(levelIndex % kLevelCount)];
}
inline int theme(int levelIndex) { return (levelIndex % kLevelCount) / 10; }

// The ways the view scrolls, numbered as the rats' directions.
enum class Scroll : int { West = 0, South = 1, East = 2, North = 3 };

// The part of the maze shown in the window, in cells.
struct MazeView {
  int firstColumn = 0, firstRow = 0;
  int columns = 23, rows = 19;

  // Sets the size in cells (clamped to 1 ... 32) and pulls the origin back inside.
  void setSize(int width, int height);
  void centre() {
    firstColumn = (kMazeSize - columns) / 2;
    firstRow = (kMazeSize - rows) / 2;
  }
  // Whether the view can move one cell that way: false at the edge of the maze.
  bool canScroll(Scroll dir) const;
  // Moves the view one cell that way; false at the edge.
  bool scroll(Scroll dir);
  // Centres the view on cell (c, r) as far as the edges allow (a click on the overview map).
  void centreOn(int c, int r);

  bool isVisible(int x, int y) const {
    return firstColumn * kCellPixels <= x && x < (firstColumn + columns) * kCellPixels && firstRow * kCellPixels <= y &&
           y < (firstRow + rows) * kCellPixels;
  }
};

}  // namespace scurry
