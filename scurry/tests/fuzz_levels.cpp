// Fuzzes level.lvl: any bytes are refused or give mazes that rats, blasts and gas cannot leave.
// An input shorter than a whole file is taken as one maze (padded with walls) for all forty
// levels, so the fuzzer works on mazes rather than on the size check.
// (A one-cell pocket in a damaged maze lets its rat turn back half a cell into the wall, as the
// rules say; the border check keeps even that inside the grid.)
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "silent_events.h"

namespace {

// Explosions must stay inside the grid.
struct Silent : scurry::test::SilentEvents {
  void drawExplosion(int c, int r) override {
    if (c < 0 || r < 0 || c >= scurry::kMazeSize || r >= scurry::kMazeSize) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scurry;
  static Silent silent;
  static auto g = std::make_unique<GameState>(silent);
  static std::vector<std::uint8_t> file(kLevelFileBytes);
  std::span<const std::uint8_t> bytes(data, size);
  int level = size > 0 ? data[0] % kLevelCount : 0;
  if (size < static_cast<std::size_t>(kLevelFileBytes)) {
    if (parseLevels(bytes, g->levels)) std::abort();  // a short file is always refused
    const std::size_t n = std::min<std::size_t>(size, kMazeBytes);
    for (int k = 0; k < kLevelCount; ++k) {
      auto maze = file.begin() + k * kMazeBytes;
      std::copy_n(data, n, maze);
      std::fill(maze + static_cast<std::ptrdiff_t>(n), maze + kMazeBytes, kWall);
    }
    bytes = file;
    level = static_cast<int>(size % kLevelCount);
  }
  if (!parseLevels(bytes, g->levels)) return 0;
  g->levelIndex = level;
  g->maze = levelMaze(g->levels, level);
  g->random.seed(static_cast<std::uint32_t>(size));
  placeRats(*g, level);
  clearTools(*g);
  // Drop every tool on the first tunnel cells, then let a few game seconds run.
  for (int t = 0, cell = 0; t < kToolCount && cell < kMazeBytes; ++cell) {
    if (!g->maze.isTunnel(cell % 32, cell / 32)) continue;
    g->stock[static_cast<std::size_t>(t)] = 1;
    pickTool(*g, t);
    placeTool(*g, cell % 32, cell / 32);
    ++t;
  }
  for (int i = 0; i < 4 * kTicksPerSecond; ++i) {
    tick(*g);
    for (const Rat& r : g->rats)
      if (r.health > 0 && (r.x < 0 || r.y < 0 || r.x >= 640 || r.y >= 640)) std::abort();
  }
  return 0;
}
