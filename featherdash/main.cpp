// featherdash: steer the animal across ten lanes of traffic to the six goal slots.
#include "core/game.h"
#include "core/sound_setting.h"
#include "ui/message_window.h"
#include "ui/video_driver.h"
#include "ui/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>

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
  // Picture files and sheets pass through buffers of a few hundred kilobytes at start and at every
  // level; with a fixed threshold these always go back to the system once freed, instead of
  // staying in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The pictures are read and the sprites made on a thread of their own while SDL sets up the
  // display and the window, which is mostly waiting; only the core's records are touched there.
  // Joined before the window shows, or when main returns.
  auto world = makeWorld();
  StartReport report;
  std::jthread pictures([&] { report = startPictures(*world); });
  // The name the desktop matches the window to its menu entry by: the window class on X11, the
  // application id on Wayland; both the menu entry's StartupWMClass, which the build reads.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", FEATHERDASH_WINDOW_CLASS, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", FEATHERDASH_WINDOW_CLASS, 0);
  const VideoChoice video = chooseVideoDriver(displayEnvironment(), probeWayland);
  if (!video.refusal.empty()) {
    std::fprintf(stderr, "featherdash: %s\n", video.refusal.c_str());
    return fatal(kNoWindowClass);
  }
  if (!video.note.empty()) std::fprintf(stderr, "featherdash: %s\n", video.note.c_str());
  // Over the user's SDL_VIDEODRIVER too: the choice may have struck a driver that would crash.
  if (!video.drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, video.drivers.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (!video.x11Fallback) return fatal(kNoWindowClass);
    std::fprintf(stderr, "featherdash: the Wayland video driver failed (%s); using X11 instead\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fatal(kNoWindowClass);
  }
  // SDL's Wayland driver has no window pixels of its own: there they reach the compositor through
  // one of SDL's renderers, which the window would otherwise refuse.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_OVERRIDE);
  int code = 0;
  {
    GameWindow window(*world);
    const bool created = window.create(true);
    pictures.join();
    if (!created) {
      std::fprintf(stderr, "featherdash: %s\n", window.error().c_str());
      code = fatal(kNoWindow);
    } else {
      SdlKeyboard keyboard;
      SdlGamepads gamepads;
      keyboard.attach(&gamepads);
      window.setKeyboard(&keyboard);
      window.setGamepads(&gamepads);
      SdlClock clock;
      world->display.clock = &clock;
      world->settingsFile = soundSettingFile();
      world->io.device = std::make_unique<SdlSoundDevice>();
      SdlSampleConverter converter;
      world->io.converter = &converter;
      if (!report.picturesOk) {
        code = fatal(report.pictureProblem);
        stop_game(*world);
      } else {
        SDL_ShowCursor(SDL_DISABLE);
        window.show();
        // What the window's first picture does not need is read once it shows.
        startPlay(*world, report, &keyboard, &keyboard);
        if (!report.laneWarning.empty()) std::fprintf(stderr, "featherdash: warning: %s\n", report.laneWarning.c_str());
        if (!report.soundWarning.empty())
          std::fprintf(stderr, "featherdash: warning: sounds %s\n", report.soundWarning.c_str());
        // Game controllers are looked for once the window shows: their set-up (a database of
        // pads, a device monitor) is a good part of the start and nothing in it is needed to
        // show the window. Without them the game is played from the keyboard alone.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        gamepads.openAttached();
        code = window.run();
        stop_game(*world);
      }
      world->display.clock = nullptr;
    }
  }
  world.reset();  // its sound device before SDL goes
  SDL_Quit();
  return code;
}
