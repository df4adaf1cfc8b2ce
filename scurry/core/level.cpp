// Level file loading with the border check, and the view's invariant.
#include "core/level.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace scurry {

// Scans all 1024 cells. It stops at the first border cell that is not a wall, and it also needs
// one open cell inside, so a maze of nothing but walls is refused.
bool mazeIsPlayable(const Maze& maze) {
  bool anyOpen = false;
  for (int r = 0; r < kMazeSize; ++r) {
    for (int c = 0; c < kMazeSize; ++c) {
      const bool border = r == 0 || c == 0 || r == kMazeSize - 1 || c == kMazeSize - 1;
      if (border && !maze.isWall(c, r)) return false;
      if (!border && maze.isOpen(c, r)) anyOpen = true;
    }
  }
  return anyOpen;
}

bool parseLevels(std::span<const std::uint8_t> bytes, LevelTable& table) {
  if (bytes.size() < static_cast<std::size_t>(kLevelFileBytes)) return false;
  // Decoding into scratch means a bad maze, even the last one, leaves the caller's table as it
  // was.
  LevelTable scratch;
  for (int k = 0; k < kLevelCount; ++k) {
    // Maze k takes bytes 1024k to 1024k + 1023.
    auto src = bytes.subspan(static_cast<std::size_t>(k) * kMazeBytes, kMazeBytes);
    std::copy(src.begin(), src.end(), scratch[static_cast<std::size_t>(k)].cells.begin());
    if (!mazeIsPlayable(scratch[static_cast<std::size_t>(k)])) return false;
  }
  table = scratch;
  return true;
}

bool loadLevels(const std::filesystem::path& file, LevelTable& table) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kLevelFileBytes));
  in.read(reinterpret_cast<char*>(bytes.data()), kLevelFileBytes);
  // A short file leaves a short vector, and parseLevels then refuses it by size.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return parseLevels(bytes, table);
}

void MazeView::setSize(int width, int height) {
  columns = std::clamp(width, 1, kMazeSize);
  rows = std::clamp(height, 1, kMazeSize);
  // Keeps the view inside the maze at its new size: with 23 columns the first column can be at
  // most 9.
  firstColumn = std::clamp(firstColumn, 0, kMazeSize - columns);
  firstRow = std::clamp(firstRow, 0, kMazeSize - rows);
}

bool MazeView::canScroll(Scroll dir) const {
  switch (dir) {
    case Scroll::West: return firstColumn >= 1;
    case Scroll::South: return firstRow < kMazeSize - rows;
    case Scroll::East: return firstColumn < kMazeSize - columns;
    case Scroll::North: return firstRow >= 1;
  }
  return false;
}

bool MazeView::scroll(Scroll dir) {
  if (!canScroll(dir)) return false;
  switch (dir) {
    case Scroll::West: --firstColumn; break;
    case Scroll::South: ++firstRow; break;
    case Scroll::East: ++firstColumn; break;
    case Scroll::North: --firstRow; break;
  }
  return true;
}

void MazeView::centreOn(int c, int r) {
  // A click on cell 2 with 23 columns gives 2 - 11 = -9, which is clamped to 0.
  firstColumn = std::clamp(c - columns / 2, 0, kMazeSize - columns);
  firstRow = std::clamp(r - rows / 2, 0, kMazeSize - rows);
}

}  // namespace scurry
