// QImage conversion for the asset tools.
#include "assetkit_qt.h"

#include <climits>
#include <unordered_map>

namespace assetkit {

RgbImage fromQImage(const QImage& source) {
  // Converting to RGB32 gives every scanline one QRgb per pixel whatever the source format. Only
  // red, green and blue are read from it.
  QImage image = source.convertToFormat(QImage::Format_RGB32);
  RgbImage out;
  out.width = image.width();
  out.height = image.height();
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < out.width; ++x)
      out.at(x, y) = Rgb{static_cast<std::uint8_t>(qRed(line[x])), static_cast<std::uint8_t>(qGreen(line[x])),
                         static_cast<std::uint8_t>(qBlue(line[x]))};
  }
  return out;
}

IndexedImage fromQImage(const QImage& source, const std::array<Rgb, 256>& palette) {
  RgbImage rgb = fromQImage(source);
  IndexedImage out;
  out.width = rgb.width;
  out.height = rgb.height;
  out.palette = palette;
  out.pixels.resize(rgb.pixels.size());
  // Results are cached by the 24-bit colour key, so each distinct colour searches the palette only
  // once, however many pixels use it.
  std::unordered_map<std::uint32_t, std::uint8_t> memo;
  for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
    const Rgb c = rgb.pixels[i];
    const std::uint32_t key = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    auto it = memo.find(key);
    if (it == memo.end()) {
      int best = 0;
      long bestDist = LONG_MAX;
      for (int p = 0; p < 256; ++p) {
        const Rgb& q = palette[static_cast<std::size_t>(p)];
        long dr = c.r - q.r, dg = c.g - q.g, db = c.b - q.b;
        // The squared distance is weighted toward green (4), then red (3), then blue (2). A green
        // gap of 10 costs 400, a red gap 300. The strict < keeps the lowest index on ties, and a
        // zero distance ends the search.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDist) {
          bestDist = d;
          best = p;
          if (d == 0) break;
        }
      }
      it = memo.emplace(key, static_cast<std::uint8_t>(best)).first;
    }
    out.pixels[i] = it->second;
  }
  return out;
}

}  // namespace assetkit
