// Windows bitmaps written byte by byte, for the tests and the fuzz seeds: any depth, palette,
// padding and header quirk the picture loader must cope with.
#pragma once

#include <cstdint>
#include <vector>

namespace featherdash::test {

struct BmpSpec {
  int width = 4, height = 2;
  int bits = 8;
  std::vector<std::uint8_t> pixels;   // rows top to bottom, unpadded (3 bytes b,g,r at 24 bits)
  std::vector<std::uint8_t> palette;  // entries stored b,g,r,0; empty: 256 grey entries
  std::uint32_t coloursUsed = 0;
  std::uint32_t compression = 0;
  bool topDown = false;
  std::uint32_t extraGap = 0;  // bytes between the palette and the pixels
};

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A bottom-up (unless asked otherwise) Windows bitmap with rows padded to four bytes.
inline std::vector<std::uint8_t> makeBmp(const BmpSpec& s) {
  std::vector<std::uint8_t> palette = s.palette;
  if (s.bits == 8 && palette.empty())
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
  const int bytesPerPixel = s.bits / 8;
  const std::size_t row = (static_cast<std::size_t>(s.width * bytesPerPixel) + 3) & ~std::size_t{3};
  const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette.size()) + s.extraGap;
  const std::uint32_t image = static_cast<std::uint32_t>(row * static_cast<std::size_t>(s.height));
  std::vector<std::uint8_t> b;
  put16(b, 19778);
  put32(b, offset + image);
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(s.width));
  put32(b, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height));
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(s.bits));
  put32(b, s.compression);
  put32(b, image);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, s.coloursUsed);
  put32(b, 0);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), s.extraGap, 0xEE);
  for (int r = 0; r < s.height; ++r) {
    const int sourceRow = s.topDown ? r : s.height - 1 - r;
    const std::size_t used = static_cast<std::size_t>(s.width * bytesPerPixel);
    const auto* src = s.pixels.data() + static_cast<std::size_t>(sourceRow) * used;
    b.insert(b.end(), src, src + used);
    b.insert(b.end(), row - used, 0);
  }
  return b;
}

// Palette of the test pictures: 0 black (transparent), 1..254 distinct colours, 255 pure white.
inline std::vector<std::uint8_t> testPalette() {
  std::vector<std::uint8_t> p;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    if (i == 255)
      p.insert(p.end(), {255, 255, 255, 0});
    else
      p.insert(p.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 0});
  }
  return p;
}

}  // namespace featherdash::test
