// Fuzzes level.lvl: any bytes are refused or give mazes that rats, blasts and gas cannot leave.
// An input of a whole file is read as the game reads level.lvl. A shorter one is refused as a
// file, then taken as one maze (padded with walls) and put to the check the reader makes of each
// of its forty mazes, so the fuzzer works on mazes without a 40 KB file being built around every
// input. Rats and tools then run on the maze for a few game seconds.
// (A one-cell pocket in a damaged maze lets its rat turn back half a cell into the wall, as the
// rules say; the border check keeps even that inside the grid.)
#include "core/game_state.h"
#include "silent_events.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Explosions must stay inside the grid.
struct Silent : scurry::test::SilentEvents {
  void drawExplosion(int c, int r) override {
    if (c < 0 || r < 0 || c >= scurry::kMazeSize || r >= scurry::kMazeSize) std::abort();
  }
};

// Ticks run per maze, and how often a game second ends among them: every other tick instead of
// every 26th, so that bombs, radiation and spreading gas all act within the ticks one input runs.
constexpr int kTicks = 24;
constexpr int kTicksPerFuzzSecond = 2;

// Runs rats and every tool on the maze in g.
void play(scurry::GameState& g, int level, std::span<const std::uint8_t> after_maze, std::uint32_t seed) {
  using namespace scurry;
  g.levelIndex = level;
  g.random.seed(seed);
  g.tickCounter = 0;
  placeRats(g, level);
  clearTools(g);
  // Drop every tool on the first tunnel cells.
  for (int t = 0, cell = 0; t < kToolCount && cell < kMazeBytes; ++cell) {
    if (!g.maze.isTunnel(cell % 32, cell / 32)) continue;
    g.stock[static_cast<std::size_t>(t)] = 1;
    pickTool(g, t);
    placeTool(g, cell % 32, cell / 32);
    ++t;
  }
  // Nearly past the start-up pause of the rats and of the killer, so that the ticks move them.
  for (Rat& r : g.rats) r.pause = std::min(r.pause, 2);
  // Score values of earlier kills still showing, from the bytes after the maze: they run out,
  // and new ones look for a free slot among them, within the ticks one input runs.
  for (std::size_t k = 0; k < after_maze.size() && k < g.popups.size(); ++k) {
    const int b = after_maze[k];
    g.popups[k] = ScorePopup{20 * (b % 32), 20 * (b / 8), b % 7 == 6 ? kFreeSlot : b % 7, 1 + b % kPopupTicks};
  }
  for (int i = 0; i < kTicks; ++i) {
    if (i % kTicksPerFuzzSecond == kTicksPerFuzzSecond - 1) g.tickCounter = kTicksPerSecond - 1;
    tick(g);
    for (const Rat& r : g.rats)
      if (r.health > 0 && (r.x < 0 || r.y < 0 || r.x >= 640 || r.y >= 640)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scurry;
  static Silent silent;
  static auto g = std::make_unique<GameState>(silent);
  const std::span<const std::uint8_t> bytes(data, size);
  if (size >= static_cast<std::size_t>(kLevelFileBytes)) {
    // A whole file: read as the game reads it, into a table that holds its forty mazes as they
    // lie in the file, or is left as it was. Such inputs are few and slow to check; the game's
    // own mazes are seeds of their own and play as short inputs.
    static LevelTable before;
    before = g->levels;
    const bool read = parseLevels(bytes, g->levels);
    for (int k = 0; k < kLevelCount; ++k) {
      const auto& cells = g->levels[static_cast<std::size_t>(k)].cells;
      const bool same = read ? std::equal(cells.begin(), cells.end(), data + static_cast<std::size_t>(k) * kMazeBytes)
                             : cells == before[static_cast<std::size_t>(k)].cells;
      if (!same) std::abort();
    }
    return 0;
  }
  if (parseLevels(bytes, g->levels)) std::abort();  // a short file is always refused
  const std::size_t n = std::min<std::size_t>(size, kMazeBytes);
  std::copy_n(data, n, g->maze.cells.begin());
  std::fill(g->maze.cells.begin() + static_cast<std::ptrdiff_t>(n), g->maze.cells.end(), kWall);
  if (!mazeIsPlayable(g->maze)) return 0;
  play(*g, static_cast<int>(size % kLevelCount), bytes.subspan(n), static_cast<std::uint32_t>(size));
  return 0;
}
