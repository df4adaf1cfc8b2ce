// Cost of the simulation: one tick with full tables (70 rats, 80 objects), and a game second.
#include "core/game_state.h"
#include "silent_events.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace scurry;

using Quiet = test::SilentEvents;

struct Busy {
  Quiet quiet;
  std::unique_ptr<GameState> g = std::make_unique<GameState>(quiet);
  std::array<Rat, kRatSlots> rats{};
  std::array<MazeObject, kObjectSlots> objects{};

  // The most open maze, every rat slot taken, every object slot used by long-lived objects.
  Busy() {
    if (!loadLevels(SCURRY_RUN "/level.lvl", g->levels)) std::abort();
    g->levelIndex = 39;
    g->maze = levelMaze(g->levels, 39);
    g->random.seed(5);
    clearTools(*g);
    for (int i = 0; i < kRatSlots; ++i) {
      int c, r;
      do {
        c = 1 + g->random.below(30);
        r = 1 + g->random.below(30);
      } while (!g->maze.isOpen(c, r));
      const int sex = i % 10 == 9 ? kKiller : i % 2;
      g->rats[i] = Rat{20 * c + 10, 20 * r + 10, i % 4, 200 + i * 3, sex, 20, 0, 0, 0, false};
    }
    const int kinds[] = {kBomb, kNuclear, kBlock, kMaleTool, kFemaleTool, kBlock, kBomb, kNuclear};
    for (int i = 0; i < kObjectSlots; ++i) {
      int c, r;
      do {
        c = 1 + g->random.below(30);
        r = 1 + g->random.below(30);
      } while (!g->maze.isTunnel(c, r));
      g->objects[i] = MazeObject{20 * c, 20 * r, kinds[i % 8], 1 << 30, false};
    }
    rats = g->rats;
    objects = g->objects;
  }

  // Rats are born and killed as the game runs; put the full tables back when they thin out.
  void refill() {
    int live = 0, used = 0;
    for (const Rat& r : g->rats) live += r.health > 0;
    for (const MazeObject& o : g->objects) used += o.kind != kFreeSlot;
    if (live < kRatSlots - 4 || used < kObjectSlots - 4) {
      g->rats = rats;
      g->objects = objects;
    }
  }
};

void BM_Tick(benchmark::State& state) {
  Busy b;
  for (auto _ : state) {
    tick(*b.g);
    b.refill();
    benchmark::DoNotOptimize(b.g->rats.data());
  }
}
BENCHMARK(BM_Tick);

void BM_GameSecond(benchmark::State& state) {
  Busy b;
  for (auto _ : state) {
    for (int t = 0; t < kTicksPerSecond; ++t) tick(*b.g);
    b.refill();
    benchmark::DoNotOptimize(b.g->rats.data());
  }
}
BENCHMARK(BM_GameSecond);

}  // namespace

BENCHMARK_MAIN();
