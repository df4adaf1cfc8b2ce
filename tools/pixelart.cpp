// pixelart IN.txt OUT.bmp [8|24]: compiles pixel art written as text into a Windows bitmap.
#include "assetkit/assetkit.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

// Reads the whole text file, has assetkit::parsePixelArt turn it into an indexed image, and
// encodes that as an 8-bit BMP directly, or converted to RGB first for 24. Without a third
// argument the depth is 8, and any other value exits with 2. Parse errors are printed after the
// input path and a colon, and read, parse or write failures exit with 1.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: pixelart IN.txt OUT.bmp [8|24]\n");
    return 2;
  }
  const int bits = argc == 4 ? std::atoi(argv[3]) : 8;
  if (bits != 8 && bits != 24) {
    std::fprintf(stderr, "pixelart: bits must be 8 or 24\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pixelart: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  assetkit::IndexedImage image;
  std::string error;
  if (!assetkit::parsePixelArt(text.str(), image, error)) {
    std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
    return 1;
  }
  auto bytes = bits == 8 ? assetkit::encodeBmp8(image) : assetkit::encodeBmp24(assetkit::toRgb(image));
  if (!assetkit::writeBytes(argv[2], bytes, error)) {
    std::fprintf(stderr, "pixelart: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
