// The running game allocates nothing: fixed tables only, whatever happens in a tick.
#include "core/game_flow.h"
#include "silent_events.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// Kept out of line so that the compiler does not pair malloc and free across the replacement.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace scurry {
namespace {

using Silent = test::SilentEvents;

TEST(NoAllocation, TicksWithEveryToolAtWork) {
  Silent ev;
  auto g = std::make_unique<GameState>(ev);
  ASSERT_TRUE(loadLevels(SCURRY_RUN "/level.lvl", g->levels));
  g->random.seed(31);
  g->levelIndex = 35;
  g->maze = levelMaze(g->levels, 35);
  placeRats(*g, 35);
  clearTools(*g);
  g->view.columns = g->view.rows = 32;
  const long before = allocations.load();
  int placed = 0;
  for (int t = 0; t < 26 * 40; ++t) {
    if (t % 13 == 0) {
      // Keep all eight tools going: one placed on the cell of a live rat now and then.
      const int tool = (t / 13) % kToolCount;
      g->stock[static_cast<std::size_t>(tool)] = 1;
      pickTool(*g, tool);
      for (const Rat& r : g->rats) {
        if (r.health > 0 && g->maze.isTunnelAt(r.x, r.y)) {
          placeTool(*g, r.x / 20, r.y / 20);
          break;
        }
      }
      placed += g->held == kNoTool ? 1 : 0;
    }
    tick(*g);
    checkPopulation(*g);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(placed, 40);
  EXPECT_GT(ev.sounds, 40);
  EXPECT_GT(ev.pictures, 10);
}

}  // namespace
}  // namespace scurry
