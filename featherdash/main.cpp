// featherdash: steer the animal across ten lanes of traffic to the six goal slots.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "front/window.h"

namespace {

int fatal(const char* text, SDL_Window* parent = nullptr) {
  std::fprintf(stderr, "featherdash: %s\n", text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, featherdash::kFatalCaption, text, parent) != 0)
    std::fprintf(stderr, "featherdash: the message could not be shown: %s\n", SDL_GetError());
  return 1;
}

}  // namespace

int main(int, char**) {
  using namespace featherdash;
  // Picture files and sheets pass through buffers of a few hundred kilobytes at start and at every
  // level; with a fixed threshold these always go back to the system once freed, instead of
  // staying in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The window class name the desktop groups the game's window by.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "Brindlemoor", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fatal(kNoWindowClass);
  int code = 0;
  {
    auto world = make_world();
    GameWindow window(*world);
    if (!window.create(true)) {
      std::fprintf(stderr, "featherdash: %s\n", window.error().c_str());
      code = fatal(kNoWindow);
    } else {
      SdlKeyboard keyboard;
      SdlGamepads gamepads;
      keyboard.attach(&gamepads);
      window.set_keyboard(&keyboard);
      window.set_gamepads(&gamepads);
      SdlClock clock;
      world->display.clock = &clock;
      const StartReport report = start_game(*world, &keyboard, &keyboard);
      if (!report.pictures_ok) {
        code = fatal(report.picture_problem.c_str());
        stop_game(*world);
      } else {
        if (!report.lane_warning.empty()) std::fprintf(stderr, "featherdash: warning: %s\n", report.lane_warning.c_str());
        SDL_ShowCursor(SDL_DISABLE);
        window.show();
        // Game controllers are looked for once the window shows: their set-up (a database of
        // pads, a device monitor) is a good part of the start and nothing in it is needed to
        // show the window. Without them the game is played from the keyboard alone.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        gamepads.open_attached();
        code = window.run();
        stop_game(*world);
      }
      world->display.clock = nullptr;
    }
  }
  SDL_Quit();
  return code;
}
