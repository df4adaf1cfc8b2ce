// Writes the seed corpus of the conversion fuzz target: small skin pictures as the installer
// ships them (a header, then 5-6-5 pixels row by row), in odd widths so every row padding occurs.
//   writer TARGET FOLDER
#include "platform/save_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> picture(std::uint16_t w, std::uint16_t h) {
  std::vector<std::uint8_t> b;
  platform::LeWriter wr(b);
  wr.u16(w);
  wr.u16(h);
  wr.u32(0);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      // A colour ramp: red across, green down, blue along the diagonal.
      const unsigned r = x * 31 / (w > 1 ? w - 1u : 1u), g = y * 63 / (h > 1 ? h - 1u : 1u);
      const unsigned bl = (x + y) * 31 / (w + h - 1u);
      wr.u16(static_cast<std::uint16_t>(r << 11 | g << 5 | bl));
    }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER\n", argv[0]);
    return 2;
  }
  const struct {
    const char* name;
    std::uint16_t w, h;
  } pictures[] = {{"back.img", 1, 1},  {"01.img", 3, 2},    {"02.img", 4, 4},    {"03.img", 5, 3},
                  {"wide.img", 42, 6}, {"tall.img", 2, 40}, {"skin.img", 32, 24}};
  for (const auto& p : pictures) {
    const std::string file = std::string(argv[2]) + "/" + p.name;
    if (!platform::saveFile(file, picture(p.w, p.h))) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
