// Cost of one frame's own work without the wait: the background copy, every rule, 130 sprites'
// moves and blits, the status line, and the page shown by the game's window (SDL's dummy video
// driver), as in play.
#include "shown_game.h"

#include <benchmark/benchmark.h>

namespace {

using namespace featherdash;
using test::ShownGame;

void BM_FramePlaying(benchmark::State& state) {
  ShownGame g(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    run_frame(*g.w);
    if (g.w->game.mode != MODE_PLAYING) {
      g.w->game.mode = MODE_PLAYING;
      set_bob_position(&g.w->player, 304, 448);
    }
  }
}
BENCHMARK(BM_FramePlaying)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The worst case: every lane filled with twelve cars.
void BM_FrameFullTraffic(benchmark::State& state) {
  ShownGame g(2);
  for (LaneLayout& layout : g.w->layouts)
    for (LaneDescription& lane : layout.lanes) {
      const int width = lane.car_width;
      lane.car_count = 12;
      for (int i = 0; i < 12; ++i)
        lane.cars[static_cast<std::size_t>(i)] = {i * 55, lane.cars[0].cell_column, lane.cars[0].cell_row};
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
