// Cost of showing a frame in the window of twice the game's size (SDL's dummy video driver): only
// the pixels that changed since the last page, as in play, against the whole page scaled afresh.
#include "shown_game.h"

#include <benchmark/benchmark.h>

namespace {

using namespace featherdash;

// The third level: its cars and the chaser.
struct PlayedGame : test::ShownGame {
  PlayedGame() : ShownGame(2) {}
  // The next page of play, drawn without being shown.
  const Page& nextPage() {
    w->display.presenter = nullptr;
    run_frame(*w);
    w->display.presenter = window.get();
    if (w->game.mode != MODE_PLAYING) {
      w->game.mode = MODE_PLAYING;
      set_bob_position(&w->player, 304, 448);
    }
    return *w->display.primary;
  }
};

void BM_PresentChangedPixels(benchmark::State& state) {
  PlayedGame g;
  for (auto _ : state) {
    state.PauseTiming();
    const Page& page = g.nextPage();
    state.ResumeTiming();
    g.window->present(page);
  }
}
BENCHMARK(BM_PresentChangedPixels)->Unit(benchmark::kMicrosecond);

void BM_PresentWholePage(benchmark::State& state) {
  PlayedGame g;
  for (auto _ : state) {
    state.PauseTiming();
    const Page& page = g.nextPage();
    set_palette(g.w->display, g.w->display.palette);  // the same colours anew: every pixel is written
    state.ResumeTiming();
    g.window->present(page);
  }
}
BENCHMARK(BM_PresentWholePage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
