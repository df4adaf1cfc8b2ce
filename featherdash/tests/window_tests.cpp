// The window with SDL's dummy video driver: presentation through the palette, focus loss and
// return, Alt+Enter, closing, and ESC ending the message loop.
#include <gtest/gtest.h>

#include "front/window.h"
#include "test_support.h"

namespace featherdash {
namespace {

using namespace test;

struct Windowed {
  GameFiles files;
  ScriptedKeys keys;
  FakeClock clock;
  std::unique_ptr<World> w = make_world();
  std::unique_ptr<GameWindow> window;
  StartReport report;

  explicit Windowed(const std::string& name) : files(name, true) {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = std::make_unique<GameWindow>(*w);
    EXPECT_TRUE(window->create(true)) << window->error();
    w->data_dir = files.dir;
    w->io.open_audio = false;
    w->display.clock = &clock;
    report = start_game(*w, &keys, &keys);
    window->show();
  }
  ~Windowed() {
    stop_game(*w);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(window->window());
    return e;
  }
};

TEST(Window, FramesArePresentedThroughTheWindow) {
  Windowed t("window_present");
  ASSERT_TRUE(t.report.pictures_ok);
  run_frame(*t.w);
  run_frame(*t.w);
  EXPECT_EQ(t.window->presented(), 2);
  EXPECT_EQ(t.w->display.flips, 2);
  EXPECT_EQ(t.w->display.skipped_flips, 0);
  SDL_Surface* wrong = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 8, SDL_PIXELFORMAT_INDEX8);
  EXPECT_FALSE(t.window->present(wrong)) << "only whole 640 x 480 pages";
  SDL_FreeSurface(wrong);
}

TEST(Window, PictureIsScaledByWholeNumbersAndCentred) {
  const struct {
    int w, h, x, y, scale;
  } cases[] = {{640, 480, 0, 0, 1},      {1280, 960, 0, 0, 2},   {1280, 1024, 0, 32, 2}, {1920, 1080, 320, 60, 2},
               {1024, 768, 192, 144, 1}, {2560, 1440, 320, 0, 3}, {3840, 2160, 640, 120, 4}, {600, 400, 0, 0, 1}};
  for (const auto& c : cases) {
    const PictureArea a = picture_area(c.w, c.h);
    EXPECT_EQ(a.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.scale, c.scale) << c.w << "x" << c.h;
  }
}

std::uint32_t screen_pixel(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

TEST(Window, PagesAppearThroughThePaletteWithBlackBorders) {
  Windowed t("window_pixels");
  run_frame(*t.w);
  SDL_Surface* page = t.w->display.primary;
  for (bool fullscreen : {true, false}) {
    if (t.window->fullscreen() != fullscreen) t.window->toggle_fullscreen();
    ASSERT_TRUE(t.window->present(page));
    SDL_Surface* screen = SDL_GetWindowSurface(t.window->window());
    ASSERT_NE(screen, nullptr);
    const PictureArea a = t.window->area();
    EXPECT_EQ(a.scale, fullscreen ? 1 : 2) << "the dummy desktop is 1024 x 768";
    const SDL_Color* colours = page->format->palette->colors;
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 0}, {320, 300}, {639, 479}, {304, 460}}) {
      const SDL_Color c = colours[page_pixel(page, x, y)];
      const std::uint32_t want = SDL_MapRGB(screen->format, c.r, c.g, c.b);
      for (int dy = 0; dy < a.scale; ++dy)
        for (int dx = 0; dx < a.scale; ++dx)
          EXPECT_EQ(screen_pixel(screen, a.x + x * a.scale + dx, a.y + y * a.scale + dy), want) << x << "," << y;
    }
    if (a.x > 0) {
      EXPECT_EQ(screen_pixel(screen, a.x - 1, a.y), SDL_MapRGB(screen->format, 0, 0, 0));
    }
    if (a.y > 0) {
      EXPECT_EQ(screen_pixel(screen, a.x, a.y - 1), SDL_MapRGB(screen->format, 0, 0, 0));
    }
  }
}

TEST(Window, UncoveredWindowIsRepaintedWhole) {
  Windowed t("window_expose");
  run_frame(*t.w);
  EXPECT_FALSE(t.window->repaint_pending());
  SDL_Surface* screen = SDL_GetWindowSurface(t.window->window());
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));  // what another window left
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
    t.window->handle(t.window_event(id));
    EXPECT_TRUE(t.window->repaint_pending()) << int(id);
    run_frame(*t.w);
    EXPECT_FALSE(t.window->repaint_pending());
    EXPECT_EQ(screen_pixel(screen, 0, 0), SDL_MapRGB(screen->format, 0, 0, 0)) << "the border is black again";
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
  }
}

TEST(Window, LosingTheFocusPausesAndReturningRebuildsTheTraffic) {
  Windowed t("window_focus");
  run_frame(*t.w);
  for (int i = 0; i < 10; ++i) run_frame(*t.w);
  ASSERT_NE(t.w->lanes[0].cars[0].x, 0);
  EXPECT_TRUE(t.window->handle(t.window_event(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(t.w->game.active) << "the focus that comes with the window changes nothing";
  EXPECT_NE(t.w->lanes[0].cars[0].x, 0);
  EXPECT_TRUE(t.window->handle(t.window_event(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_FALSE(t.w->game.active);
  EXPECT_TRUE(t.window->handle(t.window_event(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(t.w->game.active);
  EXPECT_EQ(t.w->lanes[0].cars[0].x, 0) << "cars back at their start";
}

TEST(Window, AltEnterSwitchesBetweenTheScreenAndAWindowOfTwiceTheSize) {
  Windowed t("window_alt_enter");
  EXPECT_TRUE(t.window->fullscreen());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  EXPECT_TRUE(t.window->handle(e));
  EXPECT_FALSE(t.window->fullscreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(t.window->window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  EXPECT_FALSE(SDL_GetWindowFlags(t.window->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  e.key.repeat = 1;
  EXPECT_TRUE(t.window->handle(e));
  EXPECT_FALSE(t.window->fullscreen()) << "a held key does not toggle again";
  e.key.repeat = 0;
  EXPECT_TRUE(t.window->handle(e));
  EXPECT_TRUE(t.window->fullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(t.window->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  e.key.keysym.mod = KMOD_NONE;
  EXPECT_TRUE(t.window->handle(e));
  EXPECT_TRUE(t.window->fullscreen()) << "Enter alone is no switch";
}

TEST(Window, ClosingOrQuittingEndsTheLoop) {
  Windowed t("window_close");
  EXPECT_FALSE(t.window->handle(t.window_event(SDL_WINDOWEVENT_CLOSE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(t.window->handle(quit));
}

TEST(Window, EscEndsTheMessageLoopWithCodeZero) {
  Windowed t("window_esc");
  t.keys.press(DIK_ESCAPE);
  EXPECT_EQ(t.window->run(), 0);
  EXPECT_GE(t.window->presented(), 1);
}

}  // namespace
}  // namespace featherdash

namespace featherdash {
namespace {

TEST(Window, ATapShorterThanAFrameStillCounts) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    auto w = make_world();
    GameWindow window(*w);
    SdlKeyboard keyboard;
    window.set_keyboard(&keyboard);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    window.handle(e);
    e.key.keysym.scancode = SDL_SCANCODE_A;  // not a key of the game
    window.handle(e);
    KeyTable keys{};
    ASSERT_TRUE(keyboard.read(keys));
    EXPECT_NE(keys[DIK_UP], 0) << "pressed and released before the read";
    int down = 0;
    for (std::uint8_t k : keys) down += k != 0;
    EXPECT_EQ(down, 1);
    ASSERT_TRUE(keyboard.read(keys));
    EXPECT_EQ(keys[DIK_UP], 0) << "counted once";
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace featherdash
