// Writes the small pictures that seed the picture-loader fuzz target, beside the game's own (which
// are longer than the fuzzer's inputs): an 8-bit picture with a full palette and rows that need
// padding, and a 24-bit one.
//   writer TARGET FOLDER
#include "bmp_writer.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool put(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace featherdash::test;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[2];

  BmpSpec eight;  // two 17 x 19 cells on the one-pixel grid, index 0 around them
  eight.width = 36;
  eight.height = 40;
  eight.palette = testPalette();
  eight.pixels.assign(36 * 40, 0);
  for (int y = 1; y < 39; ++y)
    for (int x = 1; x < 35; ++x)
      if (x != 18 && y != 20)
        eight.pixels[static_cast<std::size_t>(y * 36 + x)] = static_cast<std::uint8_t>(1 + (x * 7 + y) % 254);

  BmpSpec truecolour;  // 5 x 6: rows of 15 bytes, padded to 16
  truecolour.width = 5;
  truecolour.height = 6;
  truecolour.bits = 24;
  for (int i = 0; i < 5 * 6; ++i)
    truecolour.pixels.insert(truecolour.pixels.end(),
                             {static_cast<std::uint8_t>(15 + 5 * i), static_cast<std::uint8_t>(55 + 5 * i),
                              static_cast<std::uint8_t>(95 + 5 * i)});

  return put(folder + "/small8.bmp", makeBmp(eight)) && put(folder + "/small24.bmp", makeBmp(truecolour)) ? 0 : 1;
}
