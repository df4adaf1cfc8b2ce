// featherdash playing itself in its real window, for the memory soak of tools/bench/soak.sh: the
// window, the frame loop, the pictures and the rules are the program's own; only the keyboard is
// the careful test player's, who also starts a new game after each game over. Not a test and not
// shipped: built beside the benchmarks.
#include "careful_player.h"
#include "core/game.h"
#include "ui/window.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

namespace {

using namespace featherdash;

class PlayerKeys : public KeyboardDevice, public SystemKeys {
 public:
  explicit PlayerKeys(World& w) : w_(w), player_(w) {}

  // Read once a frame, as the real keyboard is.
  bool read(KeyTable& keys) override {
    keys.fill(0);
    if (w_.game.mode == MODE_PLAYING) {
      if (const int key = player_.choose()) keys[static_cast<std::size_t>(key)] = 0x80;
    } else if (w_.game.mode == MODE_GAME_OVER) {
      keys[DIK_SPACE] = 0x80;
    }
    return true;
  }
  bool down(int) override { return false; }

 private:
  World& w_;
  test::CarefulPlayer player_;
};

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "featherdash_soak: %s\n", SDL_GetError());
    return 1;
  }
  int code = 0;
  {
    auto world = makeWorld();
    GameWindow window(*world);
    if (!window.create(true)) {
      std::fprintf(stderr, "featherdash_soak: %s\n", window.error().c_str());
      code = 1;
    } else {
      PlayerKeys keys(*world);
      SdlClock clock;
      world->display.clock = &clock;
      world->io.device = std::make_unique<SdlSoundDevice>();
      const StartReport report = start_game(*world, &keys, &keys);
      if (!report.picturesOk) {
        std::fprintf(stderr, "featherdash_soak: %s\n", report.pictureProblem.c_str());
        code = 1;
      } else {
        window.show();
        code = window.run();
      }
      stop_game(*world);
      world->display.clock = nullptr;
    }
  }
  SDL_Quit();
  return code;
}
