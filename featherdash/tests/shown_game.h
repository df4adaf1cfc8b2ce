// A game with its own files, shown in its window under SDL's dummy video driver: what the
// benchmarks time, as the program runs it.
#pragma once

#include "core/game.h"
#include "ui/window.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

namespace featherdash::test {

struct ShownGame {
  std::unique_ptr<World> w = makeWorld();
  std::unique_ptr<GameWindow> window;
  // The first frame, already run, builds level `level` (0-based).
  explicit ShownGame(int level) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::abort();
    window = std::make_unique<GameWindow>(*w);
    if (!window->create(false)) std::abort();
    w->dataDir = FEATHERDASH_RUN;
    if (!start_game(*w).picturesOk) std::abort();
    window->show();
    w->game.level = level - 1;
    run_frame(*w);
  }
  ~ShownGame() {
    stop_game(*w);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  ShownGame(const ShownGame&) = delete;
  ShownGame& operator=(const ShownGame&) = delete;
};

}  // namespace featherdash::test
