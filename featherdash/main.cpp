// featherdash: steer the animal across ten lanes of traffic to the six goal slots.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/sound_setting.h"
#include "ui/message_window.h"
#include "ui/window.h"

namespace {

// The player started the game from a menu and sees no terminal: the message goes into a window
// as well.
int fatal(const std::string& text) {
  std::fprintf(stderr, "featherdash: %s\n", text.c_str());
  if (!featherdash::showMessageWindow(featherdash::kFatalCaption, text))
    std::fprintf(stderr, "featherdash: the message could not be shown: %s\n", SDL_GetError());
  return 1;
}

}  // namespace

int main(int, char**) {
  using namespace featherdash;
  // The window class name the desktop groups the game's window by.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "Brindlemoor", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fatal(kNoWindowClass);
  // Without game controllers the game is played from the keyboard alone.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  int code = 0;
  {
    auto world = makeWorld();
    GameWindow window(*world);
    if (!window.create(true)) {
      std::fprintf(stderr, "featherdash: %s\n", window.error().c_str());
      code = fatal(kNoWindow);
    } else {
      SdlKeyboard keyboard;
      SdlGamepads gamepads;
      gamepads.openAttached();
      keyboard.attach(&gamepads);
      window.setKeyboard(&keyboard);
      window.setGamepads(&gamepads);
      SdlClock clock;
      world->display.clock = &clock;
      world->settingsFile = soundSettingFile();
      world->io.device = std::make_unique<SdlSoundDevice>();
      const StartReport report = start_game(*world, &keyboard, &keyboard);
      if (!report.picturesOk) {
        code = fatal(report.pictureProblem);
        stop_game(*world);
      } else {
        if (!report.laneWarning.empty()) std::fprintf(stderr, "featherdash: warning: %s\n", report.laneWarning.c_str());
        if (!report.soundWarning.empty())
          std::fprintf(stderr, "featherdash: warning: sounds %s\n", report.soundWarning.c_str());
        SDL_ShowCursor(SDL_DISABLE);
        window.show();
        code = window.run();
        stop_game(*world);
      }
      world->display.clock = nullptr;
    }
  }
  SDL_Quit();
  return code;
}
