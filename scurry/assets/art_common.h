// Small drawing helpers shared by scurry's picture generator: deterministic noise, colour mixing,
// pixel plotting and text-drawn pixel art.
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace scurry::art {

// Hash noise: the same (x, y, seed) always gives the same value, so every build draws the same art.
inline std::uint32_t hash3(int x, int y, std::uint32_t seed) {
  // Seed, x and y are each multiplied by a constant and combined with xor, then shift-xor and
  // multiply rounds spread every input bit, so neighbouring coordinates give unrelated values.
  std::uint32_t h =
      seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

inline double noise01(int x, int y, std::uint32_t seed) {
  // Only the low 24 bits are kept and divided by 2^24, so the result lies in [0, 1): a value of
  // 0x800000 gives 0.5, and 0xFFFFFF stays just below 1.
  return static_cast<double>(hash3(x, y, seed) & 0xFFFFFFu) / static_cast<double>(0x1000000);
}

inline QColor mix(const QColor& a, const QColor& b, double t) {
  // Each channel is interpolated linearly with t clamped to 0..1, and lround rounds halves away
  // from zero, so red 0 to 255 at t = 0.5 gives 128. Alpha is not carried over, so the result is
  // opaque.
  t = std::clamp(t, 0.0, 1.0);
  return QColor(static_cast<int>(std::lround(a.red() + (b.red() - a.red()) * t)),
                static_cast<int>(std::lround(a.green() + (b.green() - a.green()) * t)),
                static_cast<int>(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

inline QColor shade(const QColor& c, double f) {
  // Each channel is scaled by f and clamped, so f above 1 brightens until a channel saturates at
  // 255; the result is opaque.
  return QColor(std::clamp(static_cast<int>(std::lround(c.red() * f)), 0, 255),
                std::clamp(static_cast<int>(std::lround(c.green() * f)), 0, 255),
                std::clamp(static_cast<int>(std::lround(c.blue() * f)), 0, 255));
}

inline QImage canvas(int w, int h, QColor fill = Qt::transparent) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(fill);
  return img;
}

inline void put(QImage& img, int x, int y, const QColor& c) {
  // Pixels outside the image are dropped silently, so callers may draw shapes that cross the
  // edges.
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixelColor(x, y, c);
}

// Blends c over the pixel with opacity a (0..1).
inline void blend(QImage& img, int x, int y, const QColor& c, double a) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height() || a <= 0) return;
  const QColor under = img.pixelColor(x, y);
  // On a fully transparent pixel, c is laid down with alpha a, capped at 1, instead of being mixed
  // with the invisible colour underneath.
  if (under.alpha() == 0) {
    QColor o = c;
    o.setAlphaF(static_cast<float>(std::min(a, 1.0)));
    img.setPixelColor(x, y, o);
    return;
  }
  // Over a visible pixel the colours are mixed but the pixel keeps its own alpha, so blending
  // never changes how opaque the destination is.
  QColor o = mix(under, c, a);
  o.setAlpha(under.alpha());
  img.setPixelColor(x, y, o);
}

// Source-over of a (possibly transparent) picture at (x, y).
inline void over(QImage& dst, const QImage& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) {
      const QColor c = src.pixelColor(i, j);
      if (c.alpha() == 0) continue;
      // The source colour is passed with its alpha stripped, and that alpha is used as the
      // opacity, so nothing is applied twice.
      blend(dst, x + i, y + j, QColor(c.red(), c.green(), c.blue()), c.alphaF());
    }
}

// Straight copy (no blending) of a region.
inline void copyRect(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int x = sx + i, y = sy + j;
      if (x < 0 || y < 0 || x >= src.width() || y >= src.height()) continue;
      // Unlike over(), alpha is copied as it is; source pixels outside src are skipped, and put()
      // clips the destination.
      put(dst, dx + i, dy + j, src.pixelColor(x, y));
    }
}

// Pixel art as rows of characters; '.' and ' ' are transparent.
inline QImage fromRows(std::initializer_list<const char*> rows, const std::map<char, QColor>& colours) {
  int h = static_cast<int>(rows.size());
  int w = 0;
  // The image is as wide as the longest row, so shorter rows leave their right side transparent,
  // as does any character missing from the colour map.
  for (const char* r : rows) w = std::max(w, static_cast<int>(std::string(r).size()));
  QImage img = canvas(w, h);
  int y = 0;
  for (const char* r : rows) {
    const std::string s(r);
    for (int x = 0; x < static_cast<int>(s.size()); ++x) {
      auto it = colours.find(s[static_cast<std::size_t>(x)]);
      if (it != colours.end()) img.setPixelColor(x, y, it->second);
    }
    ++y;
  }
  return img;
}

inline QImage rotateCw(const QImage& src) {
  QImage out = canvas(src.height(), src.width());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.setPixelColor(src.height() - 1 - y, x, src.pixelColor(x, y));
  return out;
}

inline QImage rotateCcw(const QImage& src) {
  QImage out = canvas(src.height(), src.width());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.setPixelColor(y, src.width() - 1 - x, src.pixelColor(x, y));
  return out;
}

inline QImage rotate180(const QImage& src) { return rotateCw(rotateCw(src)); }

// Tiny 3 x 5 digits for counters and bonus values.
inline const char* const* digitRows(int d) {
  static const char* const kDigits[10][5] = {{"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
                                             {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
                                             {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
                                             {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", ".#.", ".#."},
                                             {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
  // d must be a single decimal digit, 0 to 9, since the table has exactly ten rows.
  return kDigits[d];
}

// Draws a number in the 3 x 5 digits with a one-pixel outline; returns its width.
inline int numberWidth(int value) { return static_cast<int>(std::to_string(value).size()) * 4 - 1; }

// Digits sit 4 pixels apart, 3 wide plus a 1-pixel gap, so 42 spans 7 pixels, matching
// numberWidth. With an outline, the drawing reaches one pixel beyond that on every side.
inline void drawNumber(QImage& img, int x, int y, int value, const QColor& ink, const QColor* outline) {
  const std::string s = std::to_string(value);
  auto plot = [&](bool outlinePass) {
    int cx = x;
    for (char ch : s) {
      const char* const* rows = digitRows(ch - '0');
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 3; ++i) {
          if (rows[j][i] != '#') continue;
          if (outlinePass) {
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) put(img, cx + i + dx, y + j + dy, *outline);
          } else {
            put(img, cx + i, y + j, ink);
          }
        }
      cx += 4;
    }
  };
  // The outline pass fills the 3 x 3 block around every lit pixel first, and the ink pass then
  // paints over it, leaving a one-pixel ring; in the other order the outline would cover the ink.
  if (outline) plot(true);
  plot(false);
}

}  // namespace scurry::art
