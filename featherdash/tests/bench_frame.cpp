// Cost of one frame's own work without the wait: the background copy, every rule, 130 sprites'
// moves and blits, the status line, and the page turned into 32-bit colour for the screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/game.h"

namespace {

using namespace featherdash;

// Presents into memory as the window does, without a window.
struct MemoryPresenter : Presenter {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(640 * 480);
  ColourTable colours{};
  bool present(SDL_Surface* page) override {
    paletteColours(page->format->palette, colours);
    expandPage(page, colours, pixels.data(), 640 * 4);
    return true;
  }
};

struct BusyGame {
  std::unique_ptr<World> w = makeWorld();
  MemoryPresenter presenter;
  explicit BusyGame(int level) {
    w->dataDir = FEATHERDASH_RUN;
    if (!start_game(*w).picturesOk) std::abort();
    w->display.presenter = &presenter;
    w->game.level = level - 1;  // the next frame builds this level
    run_frame(*w);
  }
  ~BusyGame() { stop_game(*w); }
};

void BM_FramePlaying(benchmark::State& state) {
  BusyGame g(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    run_frame(*g.w);
    if (g.w->game.mode != MODE_PLAYING) {
      g.w->game.mode = MODE_PLAYING;
      set_bob_position(&g.w->player, 304, 448);
    }
    benchmark::DoNotOptimize(g.presenter.pixels.data());
  }
}
BENCHMARK(BM_FramePlaying)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The worst case: every lane filled with twelve cars.
void BM_FrameFullTraffic(benchmark::State& state) {
  BusyGame g(2);
  for (LaneLayout& layout : g.w->layouts)
    for (LaneDescription& lane : layout.lanes) {
      const int width = lane.car_width;
      lane.car_count = 12;
      for (int i = 0; i < 12; ++i) lane.cars[static_cast<std::size_t>(i)] = {i * 55, lane.cars[0].cell_column, lane.cars[0].cell_row};
      (void)width;
    }
  g.w->game.level = 1;
  g.w->game.mode = MODE_NEW_LEVEL;
  run_frame(*g.w);
  for (auto _ : state) {
    run_frame(*g.w);
    g.w->game.mode = MODE_PLAYING;
    set_bob_position(&g.w->player, 304, 448);
  }
}
BENCHMARK(BM_FrameFullTraffic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
