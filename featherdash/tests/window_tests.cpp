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
