// Cost of showing a frame in the window of twice the game's size (SDL's dummy video driver): only
// the pixels that changed since the last page, as in play, against the whole page scaled afresh.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/game.h"
#include "ui/window.h"

namespace {

using namespace featherdash;

struct ShownGame {
  std::unique_ptr<World> w = makeWorld();
  std::unique_ptr<GameWindow> window;
  ShownGame() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::abort();
    window = std::make_unique<GameWindow>(*w);
    if (!window->create(false)) std::abort();
    w->dataDir = FEATHERDASH_RUN;
    if (!start_game(*w).picturesOk) std::abort();
    window->show();
    w->game.level = 1;  // the next frame builds the second level: cars, the hunter and its shadow
    run_frame(*w);
  }
  ~ShownGame() {
    stop_game(*w);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The next page of play, drawn without being shown.
  SDL_Surface* nextPage() {
    w->display.presenter = nullptr;
    run_frame(*w);
    w->display.presenter = window.get();
    if (w->game.mode != MODE_PLAYING) {
      w->game.mode = MODE_PLAYING;
      set_bob_position(&w->player, 304, 448);
    }
    return w->display.primary;
  }
};

void BM_PresentChangedPixels(benchmark::State& state) {
  ShownGame g;
  for (auto _ : state) {
    state.PauseTiming();
    SDL_Surface* page = g.nextPage();
    state.ResumeTiming();
    g.window->present(page);
  }
}
BENCHMARK(BM_PresentChangedPixels)->Unit(benchmark::kMicrosecond);

void BM_PresentWholePage(benchmark::State& state) {
  ShownGame g;
  for (auto _ : state) {
    state.PauseTiming();
    SDL_Surface* page = g.nextPage();
    set_palette(g.w->display, g.w->display.palette);  // the same colours anew: every pixel is written
    state.ResumeTiming();
    g.window->present(page);
  }
}
BENCHMARK(BM_PresentWholePage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
