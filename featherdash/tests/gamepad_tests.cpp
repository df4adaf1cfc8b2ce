// Game controllers through SDL's virtual joystick: the d-pad and stick steer, A restarts after
// game over, Back ends the game, and controllers may come and go.
#include "careful_player.h"
#include "test_support.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace featherdash {
namespace {

using namespace test;

struct VirtualPad {
  int device = -1;
  SDL_Joystick* joystick = nullptr;

  VirtualPad() {
    // A dummy window never holds the keyboard focus, and SDL ignores controllers without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);  // the test's own handle, for setting its state
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
  }
  ~VirtualPad() {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    SDL_GameControllerUpdate();
  }
  void axis(SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(joystick, a, v);
    SDL_GameControllerUpdate();
  }
  // Hands every waiting event to the window, as its message loop does.
  static void pump(GameWindow& window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) window.handle(e);
  }
};

// A game in a dummy window whose only way in is one virtual controller.
struct PadGame {
  VirtualPad pad;
  FakeClock clock;
  std::unique_ptr<World> world = makeWorld();
  GameWindow window{*world};
  SdlKeyboard keyboard;
  SdlGamepads pads;

  // Opens the window and starts the game on the files in `dir`, with the controller taken in.
  ::testing::AssertionResult start(const fs::path& dir) {
    if (!window.create(true)) return ::testing::AssertionFailure() << window.error();
    keyboard.attach(&pads);
    window.setKeyboard(&keyboard);
    window.setGamepads(&pads);
    world->dataDir = dir;
    world->display.clock = &clock;
    if (!start_game(*world, &keyboard, &keyboard).picturesOk) return ::testing::AssertionFailure() << "pictures";
    VirtualPad::pump(window);  // the controller's arrival
    if (pads.count() != 1) return ::testing::AssertionFailure() << pads.count() << " controllers";
    return ::testing::AssertionSuccess();
  }
  // One frame, after the window has had its events, as the message loop runs it.
  void frame() {
    VirtualPad::pump(window);
    run_frame(*world);
  }
};

TEST(Gamepad, DpadStickAndButtonsFillTheKeyTable) {
  VirtualPad pad;
  ASSERT_TRUE(SDL_IsGameController(pad.device));
  SdlGamepads pads;
  pads.openAttached();
  pads.openAttached();
  ASSERT_EQ(pads.count(), 1) << "one controller opened once";
  struct Case {
    const char* what;
    std::function<void(bool)> set;
    int code;
  };
  const Case cases[] = {
      {"d-pad up", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, d); }, DIK_UP},
      {"d-pad down", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, d); }, DIK_DOWN},
      {"d-pad left", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, d); }, DIK_LEFT},
      {"d-pad right", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, d); }, DIK_RIGHT},
      {"A", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_A, d); }, DIK_SPACE},
      {"Start", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_START, d); }, DIK_SPACE},
      {"Back", [&](bool d) { pad.button(SDL_CONTROLLER_BUTTON_BACK, d); }, DIK_ESCAPE},
      {"stick up", [&](bool d) { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, d ? -30000 : 0); }, DIK_UP},
      {"stick down", [&](bool d) { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, d ? 30000 : 0); }, DIK_DOWN},
      {"stick left", [&](bool d) { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, d ? -30000 : 0); }, DIK_LEFT},
      {"stick right", [&](bool d) { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, d ? 30000 : 0); }, DIK_RIGHT},
  };
  for (const Case& c : cases) {
    c.set(true);
    KeyTable keys{};
    pads.merge(keys);
    EXPECT_NE(keys[static_cast<std::size_t>(c.code)], 0) << c.what;
    int down = 0;
    for (std::uint8_t k : keys) down += k != 0;
    EXPECT_EQ(down, 1) << c.what;
    EXPECT_TRUE(pads.down(c.code)) << c.what;
    c.set(false);
    keys.fill(0);
    pads.merge(keys);
    EXPECT_EQ(keys[static_cast<std::size_t>(c.code)], 0) << c.what;
  }
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kDeadZone);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -SdlGamepads::kDeadZone);
  KeyTable keys{};
  pads.merge(keys);
  for (std::uint8_t k : keys) EXPECT_EQ(k, 0) << "inside the dead zone";
}

TEST(Gamepad, DpadMovesThePlayerAndARestartsAfterGameOver) {
  GameFiles files("gamepad_play", {.lanes = false});
  PadGame g;
  ASSERT_TRUE(g.start(files.dir));
  auto& w = g.world;
  VirtualPad& pad = g.pad;
  run_frame(*w);
  ASSERT_EQ(w->player.y, 448);

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  run_frame(*w);
  EXPECT_EQ(w->player.y, 440);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  run_frame(*w);
  EXPECT_EQ(w->player.y, 440);

  // A tap between two frames still counts once.
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  VirtualPad::pump(g.window);
  run_frame(*w);
  EXPECT_EQ(w->player.y, 432);
  run_frame(*w);
  EXPECT_EQ(w->player.y, 432);

  w->game.mode = MODE_GAME_OVER;
  w->game.lives = 0;
  run_frame(*w);
  EXPECT_EQ(w->game.mode, MODE_GAME_OVER);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  run_frame(*w);
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(w->game.mode, MODE_NEW_LEVEL);
  run_frame(*w);
  EXPECT_EQ(w->game.mode, MODE_PLAYING);
  EXPECT_EQ(w->game.lives, 3);

  pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
  run_frame(*w);
  EXPECT_TRUE(w->quitPosted);
  stop_game(*w);
}

// A whole game with nothing but the controller, on the real road and traffic: the first level's
// six goals reached steering with the d-pad, every life then lost running straight up with the
// stick, and A starting the next game.
TEST(Gamepad, AWholeGameWithTheControllerAlone) {
  const std::filesystem::path run = FEATHERDASH_RUN;
  if (!std::filesystem::exists(run / "road.bmp") || !std::filesystem::exists(run / "featherdash-main.bmp") ||
      !std::filesystem::exists(run / "data.txt"))
    GTEST_SKIP() << "the pictures are not built";
  PadGame g;
  ASSERT_TRUE(g.start(run));
  auto& w = g.world;
  VirtualPad& pad = g.pad;
  w->random.seed(7);

  const std::pair<int, SDL_GameControllerButton> dpad[] = {{DIK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
                                                           {DIK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                                                           {DIK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                                           {DIK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
  auto hold = [&](int key) {
    for (const auto& [code, button] : dpad) pad.button(button, code == key);
  };
  auto frame = [&] { g.frame(); };

  CarefulPlayer player(*w);
  int frames = 0, goals = 0;
  GameMode mode = w->game.mode;
  while (w->game.level < 1 && w->game.mode != MODE_GAME_OVER && frames < 20000) {
    hold(w->game.mode == MODE_PLAYING ? player.choose() : 0);
    frame();
    ++frames;
    if (w->game.mode != mode && w->game.mode == MODE_HOME) ++goals;
    mode = w->game.mode;
  }
  hold(0);
  EXPECT_EQ(w->game.level, 1) << goals << " goals in " << frames << " frames";
  EXPECT_GE(goals, 6);

  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32000);
  for (int i = 0; i < 40000 && w->game.mode != MODE_GAME_OVER; ++i) frame();
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  ASSERT_EQ(w->game.mode, MODE_GAME_OVER);
  EXPECT_EQ(w->game.lives, 0);

  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  frame();
  EXPECT_EQ(w->game.mode, MODE_PLAYING);
  EXPECT_EQ(w->game.lives, 3);
  EXPECT_EQ(w->game.level, 0);
  stop_game(*w);
}

TEST(Gamepad, AControllerRemovedMidGameChangesNothingElse) {
  SdlGamepads pads;
  {
    VirtualPad pad;
    pads.openAttached();
    ASSERT_EQ(pads.count(), 1);
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = SDL_JoystickInstanceID(pad.joystick);
    pads.handle(gone);
    EXPECT_EQ(pads.count(), 0);
    KeyTable keys{};
    pads.merge(keys);
    for (std::uint8_t k : keys) EXPECT_EQ(k, 0);
    SDL_Event back{};
    back.type = SDL_CONTROLLERDEVICEADDED;
    back.cdevice.which = pad.device;
    pads.handle(back);
    EXPECT_EQ(pads.count(), 1) << "one attached later takes part";
    pads.handle(gone);
  }
  EXPECT_FALSE(pads.down(DIK_UP));
}

}  // namespace
}  // namespace featherdash
