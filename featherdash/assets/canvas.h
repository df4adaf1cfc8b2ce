// Pixel-art drawing on 8-bit pictures for featherdash's generator: a shared palette of colour
// ramps, a small canvas with filled shapes, lit ellipses and a selective outline.
#pragma once

#include "assetkit/assetkit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace featherdash::art {

using assetkit::Rgb;

// Fifteen ramps of sixteen shades, darkest first, at indices 1..240. Index 0 is the transparent
// colour of every sprite (black, so the road never needs it); 241..254 are single colours and
// 255 is the pure white the game writes its text in.
enum Ramp {
  kGrey,
  kAsphalt,
  kGrass,
  kHedge,
  kBrown,
  kRed,
  kOrange,
  kYellow,
  kBlue,
  kTeal,
  kPurple,
  kPink,
  kStone,
  kLime,
  kNavy,
  kRampCount
};

constexpr std::uint8_t kClear = 0;
constexpr std::uint8_t kInk = 241;         // outlines, pupils, tyres
constexpr std::uint8_t kPaint = 242;       // white road paint, slightly warm
constexpr std::uint8_t kPaintAmber = 243;  // yellow kerb-side lines
constexpr std::uint8_t kGridLine = 244;    // the sheet's cell grid
constexpr std::uint8_t kLamp = 245;        // headlights
constexpr std::uint8_t kTailLamp = 246;
constexpr std::uint8_t kShadow = 247;  // the hunter's shadow
constexpr std::uint8_t kGold = 248;
constexpr std::uint8_t kWhite = 255;

inline std::uint8_t shade(Ramp ramp, int level) {
  return static_cast<std::uint8_t>(1 + static_cast<int>(ramp) * 16 + std::clamp(level, 0, 15));
}
inline int rampOf(std::uint8_t index) { return index >= 1 && index <= 240 ? (index - 1) / 16 : -1; }

inline std::array<Rgb, 256> makePalette() {
  struct Anchor {
    Rgb dark, mid, light;
  };
  const Anchor anchors[kRampCount] = {
      {{14, 14, 18}, {104, 104, 112}, {236, 236, 240}},  // grey
      {{20, 22, 28}, {60, 64, 74}, {134, 138, 150}},     // asphalt
      {{14, 40, 16}, {62, 136, 46}, {188, 232, 124}},    // grass
      {{6, 24, 14}, {28, 84, 42}, {112, 172, 92}},       // hedge
      {{30, 17, 8}, {124, 78, 36}, {230, 194, 140}},     // brown
      {{46, 6, 10}, {206, 34, 34}, {255, 178, 158}},     // red
      {{58, 20, 4}, {232, 112, 22}, {255, 218, 156}},    // orange
      {{72, 48, 0}, {240, 198, 28}, {255, 252, 206}},    // yellow
      {{8, 14, 58}, {40, 92, 214}, {192, 222, 255}},     // blue
      {{4, 28, 40}, {32, 140, 168}, {196, 246, 255}},    // teal
      {{30, 10, 50}, {132, 62, 184}, {228, 198, 255}},   // purple
      {{58, 10, 30}, {222, 80, 142}, {255, 204, 228}},   // pink
      {{40, 36, 32}, {142, 134, 122}, {234, 228, 214}},  // stone
      {{20, 40, 4}, {112, 190, 32}, {224, 255, 164}},    // lime
      {{4, 6, 16}, {22, 32, 72}, {96, 116, 176}},        // navy
  };
  std::array<Rgb, 256> pal{};
  auto mix = [](Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
  };
  for (int r = 0; r < kRampCount; ++r)
    for (int s = 0; s < 16; ++s)
      pal[shade(static_cast<Ramp>(r), s)] =
          s < 8 ? mix(anchors[r].dark, anchors[r].mid, s / 8.0) : mix(anchors[r].mid, anchors[r].light, (s - 8) / 7.0);
  pal[kInk] = {18, 14, 24};
  pal[kPaint] = {236, 234, 222};
  pal[kPaintAmber] = {246, 196, 36};
  pal[kGridLine] = {96, 84, 120};
  pal[kLamp] = {255, 250, 190};
  pal[kTailLamp] = {255, 40, 30};
  pal[kShadow] = {10, 12, 10};
  pal[kGold] = {255, 214, 60};
  pal[249] = {255, 120, 200};
  pal[250] = {120, 255, 240};
  pal[251] = {200, 160, 255};
  pal[252] = {255, 160, 60};
  pal[253] = {60, 200, 255};
  pal[254] = {250, 250, 250};
  pal[kWhite] = {255, 255, 255};
  return pal;
}

// A small paletted picture with top-left origin; writes outside it are dropped.
struct Canvas {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;

  Canvas() = default;
  Canvas(int width, int height, std::uint8_t fill = kClear)
      : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  std::uint8_t get(int x, int y) const { return inside(x, y) ? px[static_cast<std::size_t>(y) * w + x] : kClear; }
  void set(int x, int y, std::uint8_t c) {
    if (inside(x, y)) px[static_cast<std::size_t>(y) * w + x] = c;
  }
  void rect(int x, int y, int rw, int rh, std::uint8_t c) {
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) set(i, j, c);
  }
  void hline(int x0, int x1, int y, std::uint8_t c) {
    for (int i = std::min(x0, x1); i <= std::max(x0, x1); ++i) set(i, y, c);
  }
  void vline(int x, int y0, int y1, std::uint8_t c) {
    for (int j = std::min(y0, y1); j <= std::max(y0, y1); ++j) set(x, j, c);
  }
  void line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      set(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  // Calls paint(x, y, nx, ny) for every pixel whose centre lies in the ellipse; nx and ny run
  // from -1 to 1 across it.
  void ellipse(double cx, double cy, double rx, double ry,
               const std::function<void(int, int, double, double)>& paint) const {
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
      for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
        const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
        if (nx * nx + ny * ny <= 1.0) paint(x, y, nx, ny);
      }
  }
  void fillEllipse(double cx, double cy, double rx, double ry, std::uint8_t c) {
    ellipse(cx, cy, rx, ry, [&](int x, int y, double, double) { set(x, y, c); });
  }
  // A ball lit from the upper left, in shades lo..hi of one ramp.
  void litEllipse(double cx, double cy, double rx, double ry, Ramp ramp, int lo, int hi) {
    ellipse(cx, cy, rx, ry, [&](int x, int y, double nx, double ny) {
      const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
      const double light = std::clamp(-0.45 * nx - 0.55 * ny + 0.70 * nz, 0.0, 1.0);
      set(x, y, shade(ramp, lo + static_cast<int>(std::lround(light * (hi - lo)))));
    });
  }
  void polygon(const std::vector<std::pair<double, double>>& pts, std::uint8_t c) {
    double minY = 1e9, maxY = -1e9;
    for (auto [x, y] : pts) {
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
      const double sy = y + 0.5;
      std::vector<double> xs;
      for (std::size_t i = 0; i < pts.size(); ++i) {
        auto [x0, y0] = pts[i];
        auto [x1, y1] = pts[(i + 1) % pts.size()];
        if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) xs.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
          set(x, y, c);
    }
  }
  // Draws `src` with its top-left at (x, y), skipping transparent pixels.
  void blit(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
      for (int i = 0; i < src.w; ++i)
        if (std::uint8_t c = src.get(i, j); c != kClear) set(x + i, y + j, c);
  }
  Canvas mirrored() const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.set(w - 1 - x, y, get(x, y));
    return out;
  }
  // Rings the shape with a one-pixel outline outside it, in the darkest useful shade of the
  // neighbouring colour's ramp (ink for single colours), the usual "selective outline".
  void outline() {
    Canvas out = *this;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (get(x, y) != kClear) continue;
        const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : nb) {
          const std::uint8_t c = get(x + d[0], y + d[1]);
          if (c == kClear) continue;
          const int r = rampOf(c);
          out.set(x, y, r >= 0 && r != kGrey && r != kAsphalt ? shade(static_cast<Ramp>(r), 1) : kInk);
          break;
        }
      }
    *this = std::move(out);
  }
  bool empty() const {
    return std::all_of(px.begin(), px.end(), [](std::uint8_t c) { return c == kClear; });
  }
};

// Deterministic noise for textures.
struct Noise {
  std::uint32_t s;
  explicit Noise(std::uint32_t seed) : s(seed ? seed : 1) {}
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  double unit() { return (next() & 0xFFFFFF) / static_cast<double>(0x1000000); }
};

}  // namespace featherdash::art
