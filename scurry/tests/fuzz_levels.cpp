// Fuzzes level.lvl: any bytes are refused or give mazes that rats, blasts and gas cannot leave.
// (A one-cell pocket in a damaged maze lets its rat turn back half a cell into the wall, as the
// rules say; the border check keeps even that inside the grid.)
#include <cstdlib>
#include <memory>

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
  if (!parseLevels(std::span<const std::uint8_t>(data, size), g->levels)) return 0;
  const int level = size > 0 ? data[0] % kLevelCount : 0;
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
