// Whole scripted games replayed frame by frame with the game's own files: every page shown, its
// palette, every sample mixed for the device and every window pixel, each folded into a digest.
// The expected digests were taken from the build before the display, sprites and sounds moved off
// SDL surfaces and SDL's WAV reader; a single pixel or sample that differs from what that build
// showed and played fails these tests.
#include "careful_player.h"
#include "test_support.h"
#include "ui/sdl_devices.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace featherdash {
namespace {

using namespace test;

// FNV-1a, 64 bits.
class Digest {
 public:
  void add(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) hash_ = (hash_ ^ b) * 0x100000001B3ull;
  }
  // Word by word, for window pixels: a screen of them a frame would take too long byte by byte.
  void addWords(std::span<const std::uint64_t> words) {
    for (std::uint64_t v : words) hash_ = (hash_ ^ v) * 0x100000001B3ull;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::string hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIX64, v);
  return text;
}

// The page last shown (its 640 x 480 pixels, without row padding) and the palette it is shown in.
void addShownPage(Digest& digest, const DisplayState& d) {
  const Page& page = *d.primary;
  for (int y = 0; y < page.height; ++y) digest.add({page.row(y), static_cast<std::size_t>(page.width)});
  for (const PaletteEntry& e : d.palette) digest.add(std::array{e.red, e.green, e.blue, e.flags});
}

// What the device's thread takes in one 30 ms frame at 22050 Hz: 661 and 662 samples in turn.
void addMixedSamples(Digest& digest, InputSound& io, int frame) {
  std::int16_t out[662];
  const std::size_t count = frame % 2 ? 662 : 661;
  mixSlots(io, out, count);
  for (std::size_t i = 0; i < count; ++i)
    digest.add(std::array{static_cast<std::uint8_t>(out[i] & 0xFF), static_cast<std::uint8_t>((out[i] >> 8) & 0xFF)});
}

// A game on the build's own pictures, lanes and sounds, its clock starting at 1000 (the seed).
struct ReplayedGame {
  ScriptedKeys keys;
  FakeClock clock;
  std::unique_ptr<World> w = makeWorld();
  Digest pages, samples;
  Random15 choices;  // the reckless player's keys

  // The first frame builds level `firstLevel` (0-based).
  explicit ReplayedGame(int firstLevel = 0) {
    choices.seed(77);
    w->dataDir = FEATHERDASH_RUN;
    w->display.clock = &clock;
    const StartReport report = start_game(*w, &keys, &keys);
    EXPECT_TRUE(report.picturesOk) << report.pictureProblem;
    EXPECT_TRUE(report.soundWarning.empty()) << report.soundWarning;
    w->game.level = firstLevel - 1;
  }
  ~ReplayedGame() { stop_game(*w); }
  ReplayedGame(const ReplayedGame&) = delete;
  ReplayedGame& operator=(const ReplayedGame&) = delete;

  // Runs `count` frames, `script` setting the keys before each.
  void play(int count, const std::function<void(ReplayedGame&, int)>& script) {
    for (int frame = 0; frame < count; ++frame) {
      script(*this, frame);
      run_frame(*w);
      record(frame);
    }
  }
  void record(int frame) {
    addShownPage(pages, w->display);
    addMixedSamples(samples, w->io, frame);
  }
};

// The careful player crossing level after level, SPACE after a lost game; the game paused once and
// switched away from and back to once on the way.
void carefulGame(ReplayedGame& g, int frame) {
  g.keys.releaseAll();
  if (frame == 700) {
    pauseGame(*g.w);
    g.record(frame);
    resumeGame(*g.w);
  }
  if (frame == 1500) {
    switchAway(*g.w);
    switchBack(*g.w);
  }
  if (g.w->game.mode == MODE_GAME_OVER) {
    g.keys.press(DIK_SPACE);
  } else if (const int key = CarefulPlayer(*g.w).choose()) {
    g.keys.press(key);
  }
}

// Mostly forwards, with a fixed series of other keys: cars, the chaser and the hunter end lives and
// games, and SPACE starts new ones.
void recklessGame(ReplayedGame& g, int) {
  static constexpr int kKeys[] = {0, DIK_UP, DIK_UP, DIK_UP, DIK_UP, DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_SPACE};
  g.keys.releaseAll();
  const int key = kKeys[g.choices.next() % 9];
  if (key) g.keys.press(key);
}

// Put on the middle strip at every start and walking to and fro there: the chaser catches and the
// hunter takes the player.
void stripGame(ReplayedGame& g, int frame) {
  g.keys.releaseAll();
  BOB& p = g.w->player;
  if (g.w->game.mode == MODE_PLAYING && p.y == kPlayerStartY) set_bob_position(&p, p.x, 256);
  if (g.w->game.mode == MODE_GAME_OVER) g.keys.press(DIK_SPACE);
  g.keys.press(frame / 40 % 2 ? DIK_RIGHT : DIK_LEFT);
}

TEST(Replay, ScriptedGamesShowEveryFrameAndMixEverySampleAsBefore) {
  const struct {
    const char* what;
    void (*script)(ReplayedGame&, int);
    int firstLevel, frames;
    std::uint64_t pages, samples;
  } cases[] = {
      {"careful", carefulGame, 0, 2000, 0xA764A571D3CAD3C0, 0x3A4A819F84004481},
      {"careful, the chaser's level", carefulGame, 2, 1500, 0x96755C5B315FAF70, 0xBBEB6CCC5A4059A8},
      {"reckless", recklessGame, 0, 1500, 0x9B5ED4F7B931E144, 0x0FB9A57EB0BC793D},
      {"on the strip, the hunter's level", stripGame, 1, 800, 0x3D28C253AB311138, 0xD49EDC07D64F26A5},
      {"on the strip, the chaser's level", stripGame, 2, 800, 0xC9BAF3FB9D91D600, 0x8EFEEDDFBE326091},
  };
  for (const auto& c : cases) {
    ReplayedGame g(c.firstLevel);
    g.play(c.frames, c.script);
    EXPECT_EQ(hex(g.pages.value()), hex(c.pages)) << c.what << ": pages";
    EXPECT_EQ(hex(g.samples.value()), hex(c.samples)) << c.what << ": samples";
  }
}

// The window of twice the game's size and the full screen of SDL's dummy desktop (1024 x 768,
// borders round the picture), every window pixel after every frame.
TEST(Replay, TheWindowShowsEveryFrameAsBefore) {
  const struct {
    bool fullscreen;
    std::uint64_t window;
  } cases[] = {{false, 0x39D551613733D641}, {true, 0x7DC9C2584C9D86A3}};
  for (const auto& c : cases) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
      ReplayedGame g;
      GameWindow window(*g.w);
      ASSERT_TRUE(window.create(c.fullscreen)) << window.error();
      window.show();
      Digest shown;
      g.play(150, [&](ReplayedGame& game, int frame) {
        carefulGame(game, frame);
        if (frame == 0) return;
        SDL_Surface* screen = SDL_GetWindowSurface(window.window());
        ASSERT_NE(screen, nullptr);
        for (int y = 0; y < screen->h; ++y)
          shown.addWords({reinterpret_cast<const std::uint64_t*>(static_cast<const std::uint8_t*>(screen->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * screen->pitch),
                          static_cast<std::size_t>(screen->w) / 2});
      });
      EXPECT_EQ(window.presented(), 150);
      EXPECT_EQ(hex(shown.value()), hex(c.window)) << (c.fullscreen ? "full screen" : "window");
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// A player's replaced sound in any of the forms a sound editor writes, as the slot holds it for
// the mixer (16-bit mono at 22050 Hz).
std::vector<std::uint8_t> waveOf(int tag, int rate, int bits, int channels, int frames) {
  std::vector<std::uint8_t> b;
  const int frameBytes = bits / 8 * channels;
  const auto data = static_cast<std::uint32_t>(frames * frameBytes);
  putTag(b, "RIFF");
  put32(b, 36 + data);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, static_cast<std::uint32_t>(tag));
  put16(b, static_cast<std::uint32_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate * frameBytes));
  put16(b, static_cast<std::uint32_t>(frameBytes));
  put16(b, static_cast<std::uint32_t>(bits));
  putTag(b, "data");
  put32(b, data);
  // A sweep with some noise over it, in the sample type's whole range.
  Random15 noise;
  noise.seed(static_cast<std::uint32_t>(rate + bits + channels));
  for (int i = 0; i < frames * channels; ++i) {
    const double v = 0.8 * std::sin(i * (0.01 + i * 1e-6)) + (noise.next() - 16384) / 200000.0;
    if (tag == 3) {
      const float f = static_cast<float>(v);
      std::uint32_t word;
      std::memcpy(&word, &f, 4);
      put32(b, word);
    } else if (bits == 8) {
      b.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(v * 127)));
    } else {
      const auto s = static_cast<std::int64_t>(v * ((1LL << (bits - 1)) - 1));
      for (int k = 0; k < bits / 8; ++k) b.push_back(static_cast<std::uint8_t>((s >> (8 * k)) & 0xFF));
    }
  }
  return b;
}

TEST(Replay, ReplacedSoundsInOtherFormsAreHeldAsBefore) {
  const struct {
    int tag, rate, bits, channels;
    std::uint64_t samples;
  } cases[] = {
      {1, 22050, 16, 1, 0xA5CC9309B7DB7A41}, {1, 22050, 8, 1, 0x882A43BC95A617D4},
      {1, 11025, 8, 1, 0x1DE8FFBA6F5CABEA},  {1, 44100, 16, 2, 0xD6A22095ED704075},
      {1, 22050, 16, 2, 0x251C4603ED3DF656}, {1, 48000, 16, 1, 0xF6BEE946E11BDA15},
      {1, 8000, 8, 2, 0x51539F1BB621ACC8},   {1, 32000, 24, 1, 0x824B3CDAE2D3CA97},
      {1, 44100, 32, 2, 0xBC39D0EA7BCF9B9C}, {3, 44100, 32, 2, 0x6515755104176246},
      {3, 22050, 32, 1, 0xC33A220606ADA495}, {1, 96000, 16, 1, 0xAC2047D9EE878065},
  };
  InputSound io;
  SdlSampleConverter converter;
  io.converter = &converter;
  start_sound(io);
  for (const auto& c : cases) {
    const auto wav = waveOf(c.tag, c.rate, c.bits, c.channels, c.rate * 3 / 10);
    ASSERT_EQ(loadSound(io, 1, wav), 1) << c.rate << " Hz, " << c.bits << " bits, " << c.channels << " channels";
    Digest d;
    for (std::int16_t s : io.slots[1].buffer)
      d.add(std::array{static_cast<std::uint8_t>(s & 0xFF), static_cast<std::uint8_t>((s >> 8) & 0xFF)});
    EXPECT_EQ(hex(d.value()), hex(c.samples)) << c.tag << ": " << c.rate << " Hz, " << c.bits << " bits, " << c.channels
                                              << " channels, " << io.slots[1].buffer.size() << " samples";
  }
}

}  // namespace
}  // namespace featherdash
