// Level file loading with the border check, and the view's invariant.
#include "core/level.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace scurry {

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
  LevelTable scratch;
  for (int k = 0; k < kLevelCount; ++k) {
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
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return parseLevels(bytes, table);
}

void MazeView::setSize(int width, int height) {
  columns = std::clamp(width, 1, kMazeSize);
  rows = std::clamp(height, 1, kMazeSize);
  firstColumn = std::clamp(firstColumn, 0, kMazeSize - columns);
  firstRow = std::clamp(firstRow, 0, kMazeSize - rows);
}

bool MazeView::scroll(int dir) {
  switch (dir) {
    case 0: if (firstColumn < 1) return false; --firstColumn; return true;
    case 1: if (firstRow >= kMazeSize - rows) return false; ++firstRow; return true;
    case 2: if (firstColumn >= kMazeSize - columns) return false; ++firstColumn; return true;
    case 3: if (firstRow < 1) return false; --firstRow; return true;
    default: return false;
  }
}

void MazeView::centreOn(int c, int r) {
  firstColumn = std::clamp(c - columns / 2, 0, kMazeSize - columns);
  firstRow = std::clamp(r - rows / 2, 0, kMazeSize - rows);
}

}  // namespace scurry
