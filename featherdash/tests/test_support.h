// Shared helpers of the featherdash tests: a small sprite sheet and road on the game's cell grid,
// scripted keys and a clock that only moves when asked.
#pragma once

#include "bmp_writer.h"
#include "core/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace featherdash::test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

inline constexpr int kSheetWidth = 400, kSheetHeight = 240;
// Index painted into a cell of w x h at (column, row): unique per cell kind, never 0 or 255.
inline std::uint8_t cellColour(int column, int row) { return static_cast<std::uint8_t>(1 + (column + 13 * row) % 250); }

inline void paint(std::vector<std::uint8_t>& px, int width, int x, int y, int w, int h, std::uint8_t v) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) px[static_cast<std::size_t>((y + r) * width + x + c)] = v;
}

// The sheet: player frames on rows 0-1, chaser on row 2, the hunter at (4, 4) of 48 x 32 with its
// marker at (246, 153), the goal at (10, 0), cars of width 64 on row 6 (cells (0..3, 6)).
inline std::vector<std::uint8_t> makeSheet() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kSheetWidth * kSheetHeight), 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) paint(px, kSheetWidth, c * 33 + 1, r * 33 + 1, 32, 32, cellColour(c, r));
  paint(px, kSheetWidth, 4 * 49 + 1, 4 * 33 + 1, 48, 32, 200);
  paint(px, kSheetWidth, 246, 153, 48, 12, 201);
  for (int c = 0; c < 4; ++c)
    paint(px, kSheetWidth, c * 65 + 1, 6 * 33 + 1, 64, 32, static_cast<std::uint8_t>(210 + c));
  BmpSpec s;
  s.width = kSheetWidth;
  s.height = kSheetHeight;
  s.pixels = px;
  s.palette = testPalette();
  return makeBmp(s);
}

inline constexpr std::uint8_t kRoadColour = 7;

inline std::vector<std::uint8_t> makeRoad() {
  BmpSpec s;
  s.width = 640;
  s.height = 480;
  s.pixels.assign(640 * 480, kRoadColour);
  s.palette = testPalette();
  return makeBmp(s);
}

// A lane file: every layout's lane k has one car of width 64 at start_x (k * 50), picture (k % 4, 6),
// speed 1 + k % 3, unless lanes is given.
inline std::string makeLanes(int carsPerLane = 1) {
  std::string t;
  char number[16];
  auto add = [&](int v) {
    std::snprintf(number, sizeof number, "%d ", v);
    t.append(number);
  };
  for (int layout = 0; layout < 3; ++layout)
    for (int k = 0; k < 10; ++k) {
      add(carsPerLane);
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

// A four-letter RIFF tag such as "WAVE".
inline void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A 16-bit mono PCM WAV of the given samples.
inline std::vector<std::uint8_t> makeWav(const std::vector<std::int16_t>& samples, int rate = 22050) {
  std::vector<std::uint8_t> b;
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  auto text = [&](const char* t) { putTag(b, t); };
  text("RIFF");
  put32(b, 36 + data);
  text("WAVE");
  text("fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate * 2));
  put16(b, 2);
  put16(b, 16);
  text("data");
  put32(b, data);
  for (std::int16_t v : samples) put16(b, static_cast<std::uint16_t>(v));
  return b;
}

// A short buzz, different for each sound of the game (its number sets the period).
inline std::vector<std::int16_t> testSound(int id, std::size_t length = 2205) {
  std::vector<std::int16_t> s(length);
  for (std::size_t i = 0; i < length; ++i)
    s[i] = static_cast<std::int16_t>((i / static_cast<std::size_t>(4 + id)) % 2 ? 8000 : -8000);
  return s;
}

// Which of the game's files a test folder holds: all of them, unless a test leaves some out.
struct FileSet {
  bool lanes = true, road = true, sheet = true, sounds = true;
};

// A folder holding the game's files (pictures, lanes and sounds), removed afterwards.
struct GameFiles {
  fs::path dir;
  explicit GameFiles(const std::string& name, FileSet set = {}) {
    dir = fs::temp_directory_path() / ("featherdash_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (set.road) writeFile(dir / "road.bmp", makeRoad());
    if (set.sheet) writeFile(dir / "featherdash-main.bmp", makeSheet());
    if (set.lanes) writeText(dir / "data.txt", makeLanes());
    if (set.sounds)
      for (int id = 0; id < kSoundCount; ++id)
        writeFile(dir / kSoundFiles[static_cast<std::size_t>(id)], makeWav(testSound(id)));
  }
  ~GameFiles() { fs::remove_all(dir); }
};

class ScriptedKeys : public KeyboardDevice, public SystemKeys {
 public:
  KeyTable keys{};
  KeyTable system{};
  bool readable = true;
  void press(int code) { keys[static_cast<std::size_t>(code)] = 0x80; }
  void releaseAll() {
    keys.fill(0);
    system.fill(0);
  }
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
  std::uint32_t perRead = 0;  // how far each reading moves the clock
  int sleeps = 0;
  std::uint32_t slept = 0;
  std::uint32_t ticks() override {
    const std::uint32_t t = now;
    now += perRead;
    return t;
  }
  void sleep(std::uint32_t ms) override {
    ++sleeps;
    slept += ms;
    now += ms;
  }
};

inline std::uint8_t pagePixel(const Page* page, int x, int y) { return page->row(y)[x]; }

}  // namespace featherdash::test
