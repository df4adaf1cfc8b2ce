// The window with SDL's dummy video driver: presentation through the palette, focus loss and
// return, Alt+Enter, closing, and ESC ending the message loop.
#include "test_support.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace featherdash {
namespace {

using namespace test;

// Test fixture that brings up SDL video, opens the game window, starts the game with scripted keys
// and a fake clock, and shows the window. The destructor undoes these steps in reverse order.
struct Windowed {
  GameFiles files;
  ScriptedKeys keys;
  FakeClock clock;
  std::unique_ptr<World> w = makeWorld();
  std::unique_ptr<GameWindow> window;
  StartReport report;

  // SDL video must be up before create(). The data directory and the clock are set before
  // start_game so that starting uses them. create(true) opens the window fullscreen, which the
  // Alt+Enter test relies on.
  explicit Windowed(const std::string& name) : files(name) {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = std::make_unique<GameWindow>(*w);
    EXPECT_TRUE(window->create(true)) << window->error();
    w->dataDir = files.dir;
    w->display.clock = &clock;
    report = start_game(*w, &keys, &keys);
    window->show();
  }
  // Stops the game first, then destroys the window, and only then quits video, which the window
  // still needs while it is being destroyed.
  ~Windowed() {
    stop_game(*w);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Builds a window event that carries this window's ID, as SDL would deliver it for this window.
  SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(window->window());
    return e;
  }
};

// Each run_frame presents once and counts one flip with none skipped. present() refuses a page
// that is not 640 x 480 and a page without a palette.
TEST(Window, FramesArePresentedThroughTheWindow) {
  Windowed t("window_present");
  ASSERT_TRUE(t.report.picturesOk);
  run_frame(*t.w);
  run_frame(*t.w);
  EXPECT_EQ(t.window->presented(), 2);
  EXPECT_EQ(t.w->display.flips, 2);
  EXPECT_EQ(t.w->display.skippedFlips, 0);
  const Page wrong(32, 32, t.w->display.palette_object.get());
  EXPECT_FALSE(t.window->present(wrong)) << "only whole 640 x 480 pages";
  const Page colourless(640, 480, nullptr);
  EXPECT_FALSE(t.window->present(colourless)) << "only pages with colours";
}

// Each case gives the largest whole scale at which 640 x 480 fits, and centres the result. For
// 1920 x 1080 the scale is min(1920/640, 1080/480) = min(3, 2) = 2, so the picture is 1280 x 960
// at x (1920-1280)/2 = 320 and y (1080-960)/2 = 60. A 600 x 400 window still gets scale 1 at 0,0,
// never a negative offset.
TEST(Window, PictureIsScaledByWholeNumbersAndCentred) {
  const struct {
    int w, h, x, y, scale;
  } cases[] = {{640, 480, 0, 0, 1},      {1280, 960, 0, 0, 2},    {1280, 1024, 0, 32, 2},    {1920, 1080, 320, 60, 2},
               {1024, 768, 192, 144, 1}, {2560, 1440, 320, 0, 3}, {3840, 2160, 640, 120, 4}, {600, 400, 0, 0, 1}};
  for (const auto& c : cases) {
    const PictureArea a = pictureArea(c.w, c.h);
    EXPECT_EQ(a.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.scale, c.scale) << c.w << "x" << c.h;
  }
}

// Reads one pixel, assuming 4 bytes per pixel and using pitch as the row stride, since a row may
// be padded beyond w * 4 bytes.
std::uint32_t screenPixel(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

// Checks sample page pixels through the palette, each as a scale x scale block. It also checks
// that the pixels just left of and above the picture are black.
TEST(Window, PagesAppearThroughThePaletteWithBlackBorders) {
  Windowed t("window_pixels");
  run_frame(*t.w);
  Page* page = t.w->display.primary;
  for (bool fullscreen : {true, false}) {
    if (t.window->fullscreen() != fullscreen) t.window->toggleFullscreen();
    ASSERT_TRUE(t.window->present(*page));
    SDL_Surface* screen = SDL_GetWindowSurface(t.window->window());
    ASSERT_NE(screen, nullptr);
    const PictureArea a = t.window->area();
    // Fullscreen on 1024 x 768 gives scale 1 at 192,144. The 1280 x 960 window gives scale 2 at
    // 0,0, with no border at all.
    EXPECT_EQ(a.scale, fullscreen ? 1 : 2) << "the dummy desktop is 1024 x 768";
    const Palette& colours = page->colours->entries;
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 0}, {320, 300}, {639, 479}, {304, 460}}) {
      const PaletteEntry& c = colours[pagePixel(page, x, y)];
      const std::uint32_t want = SDL_MapRGB(screen->format, c.red, c.green, c.blue);
      for (int dy = 0; dy < a.scale; ++dy)
        for (int dx = 0; dx < a.scale; ++dx)
          EXPECT_EQ(screenPixel(screen, a.x + x * a.scale + dx, a.y + y * a.scale + dy), want) << x << "," << y;
    }
    // Checked only when that side has a border.
    if (a.x > 0) {
      EXPECT_EQ(screenPixel(screen, a.x - 1, a.y), SDL_MapRGB(screen->format, 0, 0, 0));
    }
    if (a.y > 0) {
      EXPECT_EQ(screenPixel(screen, a.x, a.y - 1), SDL_MapRGB(screen->format, 0, 0, 0));
    }
  }
}

// Every window pixel of the picture and its borders, as a whole page drawn afresh would give them.
void expectWindowShows(GameWindow& window, const Page* page, const char* what) {
  // Counts wrong pixels instead of raising one expectation per pixel, so a failure reports a
  // single count.
  SDL_Surface* screen = SDL_GetWindowSurface(window.window());
  const PictureArea a = window.area();
  const Palette& colours = page->colours->entries;
  int wrong = 0;
  for (int y = 0; y < screen->h; ++y)
    for (int x = 0; x < screen->w; ++x) {
      // Integer division rounds toward zero, so x = a.x - 1 at scale 2 gives px 0. That is why
      // inside tests x >= a.x and does not rely on px alone.
      const int px = (x - a.x) / a.scale, py = (y - a.y) / a.scale;
      const bool inside = x >= a.x && y >= a.y && px < 640 && py < 480;
      // Outside the picture the expected value is a value-initialised entry, which is black.
      const PaletteEntry c = inside ? colours[pagePixel(page, px, py)] : PaletteEntry{};
      wrong += screenPixel(screen, x, y) != SDL_MapRGB(screen->format, c.red, c.green, c.blue);
    }
  EXPECT_EQ(wrong, 0) << what;
}

// Uses a page of its own rather than the display's. present() must give the same window as a full
// redraw after scattered edits, after no edits, and after a palette change.
TEST(Window, OnlyChangedPixelsAreWrittenYetTheWindowAlwaysShowsTheWholePage) {
  Windowed t("window_changes");
  Page shownPage(640, 480, t.w->display.palette_object.get());
  Page* page = &shownPage;
  std::uint8_t* px = page->pixels.data();
  // Pixel i lies in row i / 640 and column i % 640. The value (row + column) % 200 makes
  // neighbouring pixels differ.
  for (int i = 0; i < 640 * 480; ++i) px[i] = static_cast<std::uint8_t>((i / 640 + i % 640) % 200);
  Random15 random;
  for (bool fullscreen : {true, false}) {
    if (t.window->fullscreen() != fullscreen) t.window->toggleFullscreen();
    ASSERT_TRUE(t.window->present(*page));
    expectWindowShows(*t.window, page, "first");
    for (int round = 0; round < 4; ++round) {
      // A few scattered pixels, a run across chunk edges, and the page's last column and row.
      for (int n = 0; n < 20; ++n) px[random.next() % (640 * 480)] = static_cast<std::uint8_t>(random.next() % 256);
      // Flips bits in 25 pixels of row 100, columns 5 to 29.
      for (int x = 5; x < 30; ++x) px[100 * 640 + x] ^= 0x55;
      // Index 639 is the last column of the first row. Index 479 * 640 + 320 is the middle of the
      // last row.
      px[639] ^= 1;
      px[479 * 640 + 320] ^= 2;
      ASSERT_TRUE(t.window->present(*page));
      expectWindowShows(*t.window, page, "after changes");
    }
    ASSERT_TRUE(t.window->present(*page));
    expectWindowShows(*t.window, page, "unchanged");
    // New colours for the same indices: every pixel again.
    Palette p = t.w->display.palette;
    // 255 - r never equals r, so every palette entry changes while no page index does.
    for (PaletteEntry& e : p) e.red = static_cast<std::uint8_t>(255 - e.red);
    set_palette(t.w->display, p);
    ASSERT_TRUE(t.window->present(*page));
    expectWindowShows(*t.window, page, "new palette");
  }
}

// Paints the window white to stand for what another window left. Each of the three events must
// mark a repaint, and the next frame must repaint the window whole, borders included.
TEST(Window, UncoveredWindowIsRepaintedWhole) {
  Windowed t("window_expose");
  run_frame(*t.w);
  EXPECT_FALSE(t.window->repaintPending());
  SDL_Surface* screen = SDL_GetWindowSurface(t.window->window());
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));  // what another window left
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
    t.window->handle(t.windowEvent(id));
    EXPECT_TRUE(t.window->repaintPending()) << int(id);
    run_frame(*t.w);
    EXPECT_FALSE(t.window->repaintPending());
    // Pixel 0,0 is border, because fullscreen on the 1024 x 768 dummy desktop puts the picture at
    // 192,144.
    EXPECT_EQ(screenPixel(screen, 0, 0), SDL_MapRGB(screen->format, 0, 0, 0)) << "the border is black again";
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
  }
}

// Once focus loss stops the frames, each uncovering or resize event presents the last picture
// straight away, inside handle(). The surface is fetched afresh each round, as SDL may replace it
// after a size change.
TEST(Window, WithoutFramesRunningAnUncoveredOrResizedWindowShowsTheLastPictureAtOnce) {
  Windowed t("window_expose_unfocused");
  run_frame(*t.w);
  ASSERT_TRUE(t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
  ASSERT_FALSE(t.window->framesRunning());
  const Page* page = t.w->display.primary;
  for (SDL_WindowEventID id :
       {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
    SDL_Surface* screen = SDL_GetWindowSurface(t.window->window());
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));  // what another window left
    const int before = t.window->presented();
    t.window->handle(t.windowEvent(id));
    EXPECT_EQ(t.window->presented(), before + 1) << int(id);
    EXPECT_FALSE(t.window->repaintPending());
    const PictureArea a = t.window->area();
    EXPECT_EQ(screenPixel(screen, 0, 0), SDL_MapRGB(screen->format, 0, 0, 0)) << "border black again, " << int(id);
    const PaletteEntry& c = page->colours->entries[pagePixel(page, 320, 300)];
    EXPECT_EQ(screenPixel(screen, a.x + 320 * a.scale, a.y + 300 * a.scale),
              SDL_MapRGB(screen->format, c.red, c.green, c.blue));
  }
  // The one flip is the run_frame at the start.
  EXPECT_EQ(t.w->display.flips, 1) << "repainting runs no frame";
}

// The toggle leaves fullscreen for the 1280 x 960 window and presents at once, as no frame will do
// it.
TEST(Window, AltEnterWithoutFramesRunningShowsThePictureInTheNewMode) {
  Windowed t("window_toggle_unfocused");
  run_frame(*t.w);
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  const int before = t.window->presented();
  t.window->toggleFullscreen();
  EXPECT_EQ(t.window->presented(), before + 1);
  EXPECT_EQ(t.window->area().scale, 2) << "the window of twice the size";
}

// SizeWatch::look returns the real size only after it has differed from SDL's size on kSettleLooks
// looks in a row. The third case shows that one agreeing look starts the count again. The fourth
// shows that a real size which changes on each look is not taken within kSettleLooks looks.
TEST(Window, ARealSizeThatDiffersFromSdlsIsTakenOnceItHolds) {
  using x11::Size;
  const Size asked{1280, 960}, kept{1280, 1024}, other{1000, 700};
  struct Step {
    Size sdl, real;
    bool taken;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"sizes agree", std::vector<Step>(12, Step{asked, asked, false})},
      {"the manager kept its size",
       [&] {
         // kSettleLooks - 1 differing looks give nothing; the next one returns the kept size.
         std::vector<Step> s(SizeWatch::kSettleLooks - 1, Step{asked, kept, false});
         s.push_back({asked, kept, true});
         return s;
       }()},
      {"the manager still at work",
       [&] {
         // Two looks short of the count, then agreement; a full run of agreeing looks after that
         // still takes nothing.
         std::vector<Step> s(SizeWatch::kSettleLooks - 2, Step{asked, kept, false});
         s.push_back({asked, asked, false});  // it gave the size asked for after all
         for (int i = 0; i < SizeWatch::kSettleLooks; ++i) s.push_back({asked, asked, false});
         return s;
       }()},
      {"a size that keeps changing",
       [&] {
         std::vector<Step> s;
         s.reserve(SizeWatch::kSettleLooks);
         for (int i = 0; i < SizeWatch::kSettleLooks; ++i) s.push_back({asked, i % 2 ? kept : other, false});
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SizeWatch watch;
    int n = 0;
    for (const Step& step : c.steps) {
      const auto taken = watch.look(step.sdl, step.real);
      EXPECT_EQ(taken.has_value(), step.taken) << c.what << ", look " << n;
      if (taken) {
        EXPECT_EQ(*taken, step.real) << c.what;
      }
      ++n;
    }
  }
}

// Eleven frames move the first car away from x 0. A focus gain while already active changes
// nothing. Losing focus deactivates the game, and regaining it reactivates the game and puts the
// cars back at x 0.
TEST(Window, LosingTheFocusPausesAndReturningRebuildsTheTraffic) {
  Windowed t("window_focus");
  run_frame(*t.w);
  for (int i = 0; i < 10; ++i) run_frame(*t.w);
  ASSERT_NE(t.w->lanes[0].cars[0].x, 0);
  EXPECT_TRUE(t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(t.w->game.active) << "the focus that comes with the window changes nothing";
  EXPECT_NE(t.w->lanes[0].cars[0].x, 0);
  EXPECT_TRUE(t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_FALSE(t.w->game.active);
  EXPECT_TRUE(t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(t.w->game.active);
  EXPECT_EQ(t.w->lanes[0].cars[0].x, 0) << "cars back at their start";
}

// For a fullscreen window, losing focus stops the game at once but only schedules the minimise.
// tick() with a time in SDL milliseconds carries it out. The threshold is more than 100 ms and at
// most 1000 ms, and regaining focus first cancels it.
TEST(Window, AFullscreenWindowStepsAsideOnlyOnceTheFocusHasStayedAway) {
  Windowed t("window_minimise");
  run_frame(*t.w);
  const Uint32 now = SDL_GetTicks();
  // The focus goes and comes back at once, as window managers do while setting a window up.
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(t.w->game.active) << "the game stops at once";
  EXPECT_TRUE(t.window->minimisePending());
  t.window->tick(now + 100);
  EXPECT_FALSE(t.window->minimised()) << "not yet";
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(t.window->minimisePending());
  // Nothing is pending any more, so even a late tick leaves the window alone.
  t.window->tick(now + 5000);
  EXPECT_FALSE(t.window->minimised()) << "the focus came back: the window stays";
  EXPECT_TRUE(t.w->game.active);
  // The focus goes for good.
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  t.window->tick(SDL_GetTicks() + 1000);
  EXPECT_TRUE(t.window->minimised());
  EXPECT_FALSE(t.window->minimisePending());
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(t.window->minimised()) << "restored with the focus";
  // A window of twice the size stays where it is.
  t.window->toggleFullscreen();
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(t.window->minimisePending());
  t.window->tick(SDL_GetTicks() + 1000);
  EXPECT_FALSE(t.window->minimised());
}

// handle() returns true to keep the loop going, as opposed to the false for close and quit below.
// Alt+Return toggles between desktop fullscreen and a 1280 x 960 window. A repeat leaves the mode
// as it is, and so does Return without Alt.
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

// Sets both key code and scancode, so the event is as SDL gives it whichever field the window
// reads.
SDL_Event keyEvent(SDL_Keycode sym, SDL_Scancode position) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = position;
  return e;
}

// Saves the page before pausing. Pausing must change pixels only inside a one-pixel frame around
// the centred paused line, and must present that picture at once.
TEST(Window, PStopsEverythingWithThePausedLineInTheMiddleAndPGoesOn) {
  Windowed t("window_pause");
  for (int i = 0; i < 5; ++i) run_frame(*t.w);
  std::vector<std::uint8_t> before(static_cast<std::size_t>(640 * 480));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) before[static_cast<std::size_t>(y * 640 + x)] = pagePixel(t.w->display.primary, x, y);
  const int presented = t.window->presented(), flips = t.w->display.flips;
  const int carX = t.w->lanes[0].cars[0].x;

  EXPECT_TRUE(t.window->handle(keyEvent(SDLK_p, SDL_SCANCODE_P)));
  ASSERT_TRUE(t.w->game.paused);
  EXPECT_FALSE(t.window->framesRunning());
  EXPECT_EQ(t.window->presented(), presented + 1) << "the paused picture is shown at once";
  // The picture is the last one with "P A U S E D" over it, centred: the P's stem is its first column.
  const Page* shown = t.w->display.primary;
  const int white = nearestPaletteIndex(t.w->display.palette, kWhite);
  // 11 characters at 6 pixels each, less the trailing gap, is 65 pixels. So kPausedX = (640 - 65)
  // / 2 = 287 and kPausedY = (480 - 7) / 2 = 236.
  const int textWidth = 11 * 6 - 1;
  EXPECT_EQ(kPausedX, (640 - textWidth) / 2);
  EXPECT_EQ(kPausedY, (480 - 7) / 2);
  for (int row = 0; row < 7; ++row) EXPECT_EQ(pagePixel(shown, kPausedX, kPausedY + row), white) << row;
  int changed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // One pixel of margin on every side: columns 286 to 352 and rows 235 to 243.
      const bool inLine = x >= kPausedX - 1 && x <= kPausedX + textWidth && y >= kPausedY - 1 && y <= kPausedY + 7;
      if (pagePixel(shown, x, y) != before[static_cast<std::size_t>(y * 640 + x)]) {
        ++changed;
        EXPECT_TRUE(inLine) << x << "," << y << " changed outside the paused line";
      }
    }
  // More than 60 changed pixels shows the text was really drawn.
  EXPECT_GT(changed, 60);

  // Uncovered while paused: the paused picture again, still without a frame.
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_EXPOSED));
  // The exposure presents the paused picture once more.
  EXPECT_EQ(t.window->presented(), presented + 2);
  // Losing and regaining the focus keeps it paused.
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  t.window->handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(t.w->game.paused);
  EXPECT_FALSE(t.window->framesRunning());
  // Across pausing, the exposure and the focus change, the flip count rises by one only.
  EXPECT_EQ(t.w->display.flips, flips + 1) << "no frame ran: nothing moved";

  t.window->handle(keyEvent(SDLK_p, SDL_SCANCODE_P));
  EXPECT_FALSE(t.w->game.paused);
  EXPECT_TRUE(t.window->framesRunning());
  run_frame(*t.w);
  EXPECT_NE(t.w->lanes[0].cars[0].x, carX) << "the traffic moves again";
}

// The pushed ESC is read by run() from SDL's queue. run() returns 0 while paused without running a
// frame.
TEST(Window, EscEndsThePausedGame) {
  Windowed t("window_pause_esc");
  run_frame(*t.w);
  t.window->handle(keyEvent(SDLK_p, SDL_SCANCODE_P));
  const int flips = t.w->display.flips;
  SDL_Event esc = keyEvent(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  SDL_PushEvent(&esc);
  EXPECT_EQ(t.window->run(), 0);
  EXPECT_EQ(t.w->display.flips, flips) << "ended without running a frame";
}

// The keyboard is given to both the window, which feeds it events, and the world, which reads it
// each frame. The Up press made while paused must not move the player once play resumes.
TEST(Window, KeysPressedWhilePausedAreNotPlayedOut) {
  Windowed t("window_pause_keys");
  SdlKeyboard keyboard;
  t.window->setKeyboard(&keyboard);
  t.w->io.keyboard = &keyboard;
  run_frame(*t.w);
  t.window->handle(keyEvent(SDLK_p, SDL_SCANCODE_P));
  t.window->handle(keyEvent(SDLK_UP, SDL_SCANCODE_UP));  // pressed and let go while paused
  t.window->handle(keyEvent(SDLK_p, SDL_SCANCODE_P));
  const int y = t.w->player.y;
  run_frame(*t.w);
  EXPECT_EQ(t.w->player.y, y);
}

// M toggles sound off and on; a repeat of the held key is ignored.
TEST(Window, MTurnsSoundOffAndOn) {
  Windowed t("window_m");
  EXPECT_TRUE(t.w->io.soundOn);
  t.window->handle(keyEvent(SDLK_m, SDL_SCANCODE_M));
  EXPECT_FALSE(t.w->io.soundOn);
  SDL_Event repeat = keyEvent(SDLK_m, SDL_SCANCODE_M);
  repeat.key.repeat = 1;
  t.window->handle(repeat);
  EXPECT_FALSE(t.w->io.soundOn) << "a held key does not switch again";
  t.window->handle(keyEvent(SDLK_m, SDL_SCANCODE_M));
  EXPECT_TRUE(t.w->io.soundOn);
}

// handle() returns false for a window close and for SDL_QUIT; false is what ends the loop.
TEST(Window, ClosingOrQuittingEndsTheLoop) {
  Windowed t("window_close");
  EXPECT_FALSE(t.window->handle(t.windowEvent(SDL_WINDOWEVENT_CLOSE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(t.window->handle(quit));
}

// ESC is given through the scripted keys. run() ends with 0 after presenting at least one frame.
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

// Uses a window that was never created or started; handle() only feeds the keyboard here. A
// key-down with no key-up must show once in the next read and be gone from the read after it. A
// scancode the game does not use sets no entry.
TEST(Window, ATapShorterThanAFrameStillCounts) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    auto w = makeWorld();
    GameWindow window(*w);
    SdlKeyboard keyboard;
    window.setKeyboard(&keyboard);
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
    // Counts every entry that is set, so a stray key from A would show up as a second one.
    for (std::uint8_t k : keys) down += k != 0;
    EXPECT_EQ(down, 1);
    ASSERT_TRUE(keyboard.read(keys));
    EXPECT_EQ(keys[DIK_UP], 0) << "counted once";
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace featherdash
