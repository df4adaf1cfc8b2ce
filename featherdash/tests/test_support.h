// Shared helpers of the featherdash tests: Windows bitmaps written byte by byte, a small sprite
// sheet and road on the game's cell grid, scripted keys and a clock that only moves when asked.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game.h"

namespace featherdash::test {

namespace fs = std::filesystem;

struct BmpSpec {
  int width = 4, height = 2;
  int bits = 8;
  std::vector<std::uint8_t> pixels;   // rows top to bottom, unpadded (3 bytes b,g,r at 24 bits)
  std::vector<std::uint8_t> palette;  // entries stored b,g,r,0; empty: 256 grey entries
  std::uint32_t colours_used = 0;
  std::uint32_t compression = 0;
  bool top_down = false;
  std::uint32_t extra_gap = 0;  // bytes between the palette and the pixels
};

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A bottom-up (unless asked otherwise) Windows bitmap with rows padded to four bytes.
inline std::vector<std::uint8_t> make_bmp(const BmpSpec& s) {
  std::vector<std::uint8_t> palette = s.palette;
  if (s.bits == 8 && palette.empty())
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
  const int bytes_per_pixel = s.bits / 8;
  const std::size_t row = (static_cast<std::size_t>(s.width * bytes_per_pixel) + 3) & ~std::size_t{3};
  const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette.size()) + s.extra_gap;
  const std::uint32_t image = static_cast<std::uint32_t>(row * static_cast<std::size_t>(s.height));
  std::vector<std::uint8_t> b;
  put16(b, 19778);
  put32(b, offset + image);
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(s.width));
  put32(b, static_cast<std::uint32_t>(s.top_down ? -s.height : s.height));
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(s.bits));
  put32(b, s.compression);
  put32(b, image);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, s.colours_used);
  put32(b, 0);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), s.extra_gap, 0xEE);
  for (int r = 0; r < s.height; ++r) {
    const int source_row = s.top_down ? r : s.height - 1 - r;
    const std::size_t used = static_cast<std::size_t>(s.width * bytes_per_pixel);
    const auto* src = s.pixels.data() + static_cast<std::size_t>(source_row) * used;
    b.insert(b.end(), src, src + used);
    b.insert(b.end(), row - used, 0);
  }
  return b;
}

inline void write_file(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Palette of the test pictures: 0 black (transparent), 1..254 distinct colours, 255 pure white.
inline std::vector<std::uint8_t> test_palette() {
  std::vector<std::uint8_t> p;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    if (i == 255) p.insert(p.end(), {255, 255, 255, 0});
    else p.insert(p.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 0});
  }
  return p;
}

inline constexpr int kSheetWidth = 400, kSheetHeight = 240;
// Index painted into a cell of w x h at (column, row): unique per cell kind, never 0 or 255.
inline std::uint8_t cell_colour(int column, int row) { return static_cast<std::uint8_t>(1 + (column + 13 * row) % 250); }

inline void paint(std::vector<std::uint8_t>& px, int width, int x, int y, int w, int h, std::uint8_t v) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) px[static_cast<std::size_t>((y + r) * width + x + c)] = v;
}

// The sheet: player frames on rows 0-1, chaser on row 2, the hunter at (4, 4) of 48 x 32 with its
// marker at (246, 153), the goal at (10, 0), cars of width 64 on row 6 (cells (0..3, 6)).
inline std::vector<std::uint8_t> make_sheet() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kSheetWidth * kSheetHeight), 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) paint(px, kSheetWidth, c * 33 + 1, r * 33 + 1, 32, 32, cell_colour(c, r));
  paint(px, kSheetWidth, 4 * 49 + 1, 4 * 33 + 1, 48, 32, 200);
  paint(px, kSheetWidth, 246, 153, 48, 12, 201);
  for (int c = 0; c < 4; ++c) paint(px, kSheetWidth, c * 65 + 1, 6 * 33 + 1, 64, 32, static_cast<std::uint8_t>(210 + c));
  BmpSpec s;
  s.width = kSheetWidth;
  s.height = kSheetHeight;
  s.pixels = px;
  s.palette = test_palette();
  return make_bmp(s);
}

inline constexpr std::uint8_t kRoadColour = 7;

inline std::vector<std::uint8_t> make_road() {
  BmpSpec s;
  s.width = 640;
  s.height = 480;
  s.pixels.assign(640 * 480, kRoadColour);
  s.palette = test_palette();
  return make_bmp(s);
}

// A lane file: every layout's lane k has one car of width 64 at start_x (k * 50), picture (k % 4, 6),
// speed 1 + k % 3, unless lanes is given.
inline std::string make_lanes(int cars_per_lane = 1) {
  std::string t;
  char number[16];
  auto add = [&](int v) {
    std::snprintf(number, sizeof number, "%d ", v);
    t.append(number);
  };
  for (int layout = 0; layout < 3; ++layout)
    for (int k = 0; k < 10; ++k) {
      add(cars_per_lane);
      add(1 + k % 3);
      add(64);
      for (int i = 0; i < 12; ++i) {
        add(k * 50 + i * 200);
        add((k + i) % 4);
        add(6);
      }
      t.push_back('\n');
    }
  return t;
}

// A folder holding the game's three files, removed afterwards.
struct GameFiles {
  fs::path dir;
  explicit GameFiles(const std::string& name, bool with_lanes = true, bool with_road = true, bool with_sheet = true) {
    dir = fs::temp_directory_path() / ("featherdash_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (with_road) write_file(dir / "road.bmp", make_road());
    if (with_sheet) write_file(dir / "featherdash-main.bmp", make_sheet());
    if (with_lanes) write_text(dir / "data.txt", make_lanes());
  }
  ~GameFiles() { fs::remove_all(dir); }
};

class ScriptedKeys : public KeyboardDevice, public SystemKeys {
 public:
  KeyTable keys{};
  KeyTable system{};
  bool readable = true;
  void press(int code) { keys[static_cast<std::size_t>(code)] = 0x80; }
  void release_all() { keys.fill(0); system.fill(0); }
  bool read(KeyTable& out) override {
    if (!readable) return false;
    out = keys;
    return true;
  }
  bool down(int code) override { return system[static_cast<std::size_t>(code)] != 0; }
};

class FakeClock : public FrameClock {
 public:
  std::uint32_t now = 1000;
  std::uint32_t per_read = 0;  // how far each reading moves the clock
  int sleeps = 0;
  std::uint32_t slept = 0;
  std::uint32_t ticks() override {
    const std::uint32_t t = now;
    now += per_read;
    return t;
  }
  void sleep(std::uint32_t ms) override {
    ++sleeps;
    slept += ms;
    now += ms;
  }
};

inline std::uint8_t page_pixel(const SDL_Surface* page, int x, int y) {
  return static_cast<const std::uint8_t*>(page->pixels)[y * page->pitch + x];
}

}  // namespace featherdash::test
