// The four landscapes: ground tiles, decorated tiles, the edge and corner pieces that join the
// ground to the tunnel floor, and the cave mouths.
//
// Every edge piece is drawn from one profile: the depth d of a pixel into the ground, measured from
// the tunnel it faces. Because the N piece's depth at its side edges equals the corner pieces'
// depth along their matching edges, any two pieces that the corner rules put side by side meet
// without a seam. Ground patterns repeat every 10 pixels (or are pure per-pixel noise), so a piece
// fits whichever quadrant of a cell it lands in.
#include "art_common.h"
#include "art_parts.h"

#include <cmath>
#include <numbers>

namespace scurry::art {

namespace {

enum Kind { kGarden, kDesert, kSnow, kVolcano };

struct Style {
  std::array<QColor, 4> ground;  // dark to light
  QColor faceDark, faceLight, rim, shadow;
  double faceFrom, rimFrom, groundFrom;  // depths where the bank face, the rim and the ground begin
  QColor rock, rockLight, hole, holeGlow;
};

const QColor kFloor[4] = {QColor(92, 74, 58), QColor(108, 88, 68), QColor(124, 102, 78), QColor(142, 118, 90)};
const QColor kFloorShadow(64, 50, 40);

Style styleOf(int theme) {
  switch (theme) {
    case kGarden:
      return {{QColor(40, 104, 36), QColor(58, 130, 46), QColor(78, 152, 56), QColor(108, 178, 72)},
              QColor(22, 66, 26),
              QColor(54, 122, 42),
              QColor(132, 196, 92),
              kFloorShadow,
              1.0,
              4.6,
              5.6,
              QColor(118, 118, 110),
              QColor(170, 170, 160),
              QColor(20, 16, 12),
              QColor(46, 36, 26)};
    case kDesert:
      return {{QColor(196, 150, 86), QColor(216, 176, 106), QColor(232, 198, 128), QColor(246, 222, 160)},
              QColor(146, 88, 46),
              QColor(200, 136, 76),
              QColor(252, 232, 176),
              kFloorShadow,
              1.0,
              3.5,
              4.5,
              QColor(172, 104, 56),
              QColor(222, 160, 96),
              QColor(30, 18, 10),
              QColor(70, 40, 20)};
    case kSnow:
      return {{QColor(176, 194, 222), QColor(208, 222, 240), QColor(230, 238, 250), QColor(252, 252, 255)},
              QColor(100, 132, 184),
              QColor(166, 196, 232),
              QColor(255, 255, 255),
              kFloorShadow,
              1.0,
              3.5,
              4.5,
              QColor(120, 136, 160),
              QColor(190, 204, 224),
              QColor(14, 22, 40),
              QColor(40, 60, 96)};
    default:
      return {{QColor(32, 24, 26), QColor(50, 38, 38), QColor(70, 54, 50), QColor(96, 74, 64)},
              QColor(64, 22, 14),
              QColor(132, 50, 26),
              QColor(255, 148, 40),
              QColor(70, 30, 18),
              1.0,
              3.5,
              4.5,
              QColor(40, 34, 36),
              QColor(84, 72, 74),
              QColor(60, 8, 0),
              QColor(250, 120, 20)};
  }
}

// Ground at (x, y) inside a tile or quadrant.
QColor groundAt(int theme, int x, int y, std::uint32_t seed) {
  const Style s = styleOf(theme);
  const double n = noise01(x, y, seed);
  switch (theme) {
    case kGarden: {
      // grass blades: a light tip over a dark root
      const bool blade = noise01(x, y, seed ^ 0xB1ADEu) < 0.08;
      const bool rootBelowBlade = y % 10 != 0 && noise01(x, y - 1, seed ^ 0xB1ADEu) < 0.08;
      if (blade) return s.ground[3];
      if (rootBelowBlade) return s.ground[0];
      return n < 0.15 ? s.ground[0] : n < 0.62 ? s.ground[1] : s.ground[2];
    }
    case kDesert: {
      // wind ripples running diagonally, period 10 both ways
      const double ripple = std::sin(2 * std::numbers::pi * (x + 2 * y) / 10.0);
      const double v = 0.5 + 0.28 * ripple + 0.45 * (n - 0.5);
      if (noise01(x, y, seed ^ 0x5EB) < 0.02) return QColor(160, 120, 80);  // a pebble
      return v < 0.22 ? s.ground[0] : v < 0.55 ? s.ground[1] : v < 0.85 ? s.ground[2] : s.ground[3];
    }
    case kSnow: {
      const double drift = std::sin(2 * std::numbers::pi * (x - y) / 10.0);
      const double v = 0.55 + 0.18 * drift + 0.5 * (n - 0.5);
      if (noise01(x, y, seed ^ 0x5A4) < 0.03) return s.ground[3];  // sparkle
      return v < 0.2 ? s.ground[0] : v < 0.5 ? s.ground[1] : v < 0.9 ? s.ground[2] : s.ground[3];
    }
    default: {
      const double e = noise01(x, y, seed ^ 0xE3B);
      if (e < 0.012) return QColor(250, 140, 30);  // an ember
      if (e < 0.03) return QColor(150, 44, 20);
      return n < 0.2 ? s.ground[0] : n < 0.6 ? s.ground[1] : n < 0.9 ? s.ground[2] : s.ground[3];
    }
  }
}

QColor floorAt(int x, int y, std::uint32_t seed) {
  const double n = noise01(x, y, seed);
  const double p = noise01(x, y, seed ^ 0x9EB);
  if (p < 0.025) return QColor(172, 150, 118);                                      // a pebble catching the light
  if (y > 0 && noise01(x, y - 1, seed ^ 0x9EB) < 0.025) return QColor(78, 62, 48);  // its shadow
  return n < 0.18 ? kFloor[0] : n < 0.58 ? kFloor[1] : n < 0.9 ? kFloor[2] : kFloor[3];
}

// The bank profile: what a pixel at depth d into the ground shows, with the outward normal
// (nx, ny) pointing at the tunnel. Light comes from the top left.
QColor bankAt(int theme, double d, double nx, double ny, int x, int y, std::uint32_t seed) {
  const Style s = styleOf(theme);
  if (d < 0) return floorAt(x, y, seed ^ 0xF100u);
  if (d < s.faceFrom) return mix(kFloorShadow, floorAt(x, y, seed ^ 0xF100u), 0.25);
  const double light = std::clamp(0.5 - 0.5 * (nx * 0.6 + ny * 0.8), 0.0, 1.0);
  if (d < s.rimFrom) {
    double t = 0.1 + light * 0.65 + 0.2 * (d - s.faceFrom) / (s.rimFrom - s.faceFrom);
    if (theme == kGarden) {
      // a clipped hedge: clumps of leaves, a bright leaf here and there, dark gaps between
      const double clump = noise01(x / 2, y / 2, seed ^ 0xC1u);
      t = 0.05 + light * 0.45 + (clump - 0.5) * 0.5 + (noise01(x, y, seed ^ 0x1EAF) - 0.5) * 0.3;
      if (noise01(x, y, seed ^ 0x1EAFu) > 0.93) t = 1.0;
    } else {
      t += (noise01(x, y, seed ^ 0x1EAF) - 0.5) * 0.25;
    }
    QColor c = mix(s.faceDark, s.faceLight, t);
    if (theme == kVolcano && d < s.faceFrom + 1.0) c = mix(c, QColor(200, 60, 10), 0.6);  // lava seeping out
    return c;
  }
  if (d < s.groundFrom)
    return mix(s.rim, groundAt(theme, x, y, seed), theme == kVolcano ? 0.15 : 0.35 + 0.3 * (1 - light));
  return groundAt(theme, x, y, seed);
}

enum PieceShape { kEdge, kOuter, kInner };

// One 10 x 10 piece. (sx, sy): the side of the tunnel, -1 / +1 on each axis (0 = not that axis).
QImage piece(int theme, PieceShape shape, int sx, int sy, std::uint32_t seed) {
  QImage img = canvas(10, 10);
  constexpr double kRound = 6.0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // supersample the shape so the curves are smooth; the noise stays per pixel
      double r = 0, g = 0, b = 0;
      constexpr int kSub = 3;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const double px = x + (i + 0.5) / kSub, py = y + (j + 0.5) / kSub;
          const double dx = sx > 0 ? 10 - px : px;  // distance from the tunnel side, horizontally
          const double dy = sy > 0 ? 10 - py : py;
          double d = 0, nx = 0, ny = 0;
          if (shape == kEdge) {
            if (sx != 0) {
              d = dx;
              nx = sx;
            } else {
              d = dy;
              ny = sy;
            }
          } else if (shape == kOuter) {
            if (dx < kRound && dy < kRound) {
              const double vx = kRound - dx, vy = kRound - dy, len = std::hypot(vx, vy);
              d = kRound - len;
              nx = sx * vx / std::max(len, 1e-6);
              ny = sy * vy / std::max(len, 1e-6);
            } else if (dx < dy) {
              d = dx;
              nx = sx;
            } else {
              d = dy;
              ny = sy;
            }
          } else {
            const double len = std::hypot(dx, dy);
            d = len;
            nx = sx * dx / std::max(len, 1e-6);
            ny = sy * dy / std::max(len, 1e-6);
          }
          const QColor c = bankAt(theme, d, nx, ny, x, y, seed);
          r += c.red();
          g += c.green();
          b += c.blue();
        }
      constexpr double kN = kSub * kSub;
      // Sums of colours, so never below zero: rounding half up is floor(v + 0.5).
      const auto rounded = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
      img.setPixelColor(x, y, QColor(rounded(r / kN), rounded(g / kN), rounded(b / kN)));
    }
  return img;
}

QImage groundTile(int theme, std::uint32_t seed) {
  QImage img = canvas(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) img.setPixelColor(x, y, groundAt(theme, x, y, seed));
  return img;
}

// Plain ground with a small detail or two well inside the tile, so that the lawn, the sand, the
// snow and the rock do not look printed from one stamp.
QImage plainTile(int theme, int variant, std::uint32_t seed) {
  QImage img = groundTile(theme, seed);
  if (variant < 2) return img;
  const int x = 4 + static_cast<int>(hash3(variant, 1, seed) % 10),
            y = 4 + static_cast<int>(hash3(variant, 2, seed) % 10);
  switch (theme) {
    case kGarden:  // two tiny flowers in the grass
      put(img, x, y, variant == 2 ? QColor(255, 240, 90) : QColor(250, 250, 250));
      put(img, x + 1, y + 1, QColor(40, 100, 36));
      put(img, x + 4, y + 3, variant == 2 ? QColor(250, 250, 250) : QColor(240, 120, 170));
      put(img, x + 5, y + 4, QColor(40, 100, 36));
      break;
    case kDesert:  // pebbles with their shadows
      put(img, x, y, QColor(150, 110, 70));
      put(img, x + 1, y, QColor(200, 160, 110));
      put(img, x + 1, y + 1, QColor(176, 132, 76));
      put(img, x + 4, y + 3, QColor(170, 126, 80));
      put(img, x + 5, y + 4, QColor(190, 148, 90));
      break;
    case kSnow:  // a few footprints of a bird
      for (int k = 0; k < 3; ++k) {
        put(img, x + 2 * k, y + (k % 2), QColor(170, 188, 216));
        put(img, x + 2 * k + 1, y + (k % 2) + 1, QColor(190, 206, 230));
      }
      break;
    default:  // a thin glowing crack
      for (int k = 0; k < 4; ++k) put(img, x + k, y + (k / 2), k % 2 ? QColor(230, 90, 20) : QColor(150, 40, 10));
      break;
  }
  return img;
}

// A shaded blob: an ellipse lit from the top left, with noise.
void blob(QImage& img, double cx, double cy, double rx, double ry, const QColor& dark, const QColor& light,
          std::uint32_t seed, double grain = 0.15) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      const double q = u * u + v * v;
      if (q > 1.0) continue;
      double t = 0.55 - 0.45 * (u * 0.7 + v * 0.7) - 0.25 * q + (noise01(x, y, seed) - 0.5) * grain;
      put(img, x, y, mix(dark, light, t));
    }
}

void shadowBlob(QImage& img, double cx, double cy, double rx, double ry, double strength = 0.35) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) put(img, x, y, shade(img.pixelColor(x, y), 1.0 - strength));
    }
}

void flower(QImage& img, int x, int y, const QColor& petal, const QColor& centre) {
  const QColor dark = shade(petal, 0.7);
  put(img, x, y - 1, petal);
  put(img, x - 1, y, petal);
  put(img, x + 1, y, dark);
  put(img, x, y + 1, dark);
  put(img, x, y, centre);
  put(img, x + 1, y + 2, QColor(30, 90, 30));  // leaf
}

QImage gardenFlowers(int variant, std::uint32_t seed) {
  QImage img = groundTile(kGarden, seed);
  const QColor yellow(255, 220, 40);
  switch (variant) {
    case 0:  // a bed of red flowers
      for (auto [x, y] : {std::pair{5, 5}, {10, 4}, {14, 7}, {7, 10}, {12, 12}, {5, 14}, {15, 14}})
        flower(img, x, y, QColor(226, 40, 40), yellow);
      break;
    case 1:  // daisies
      for (auto [x, y] : {std::pair{4, 6}, {9, 3}, {15, 5}, {11, 10}, {5, 13}, {14, 15}})
        flower(img, x, y, QColor(250, 250, 250), yellow);
      break;
    case 2: {  // a round shrub
      shadowBlob(img, 11.5, 12.5, 7.5, 6.5);
      blob(img, 10, 10, 7, 6.5, QColor(20, 70, 24), QColor(86, 170, 60), seed ^ 77, 0.6);
      for (auto [x, y] : {std::pair{8, 7}, {12, 9}, {7, 11}, {13, 12}}) put(img, x, y, QColor(240, 90, 140));
      break;
    }
    default:  // blue and purple flowers among clover
      for (auto [x, y] : {std::pair{4, 4}, {13, 4}, {8, 8}, {16, 10}, {4, 13}, {11, 15}})
        flower(img, x, y, (x + y) % 2 ? QColor(80, 110, 240) : QColor(170, 80, 220), yellow);
      break;
  }
  return img;
}

QImage cactus(std::uint32_t seed) {
  QImage img = groundTile(kDesert, seed);
  const QColor d(36, 100, 44), m(62, 140, 60), l(120, 190, 100);
  shadowBlob(img, 13, 17, 6, 2.2);
  auto column = [&](int x0, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      put(img, x0, y, l);
      put(img, x0 + 1, y, m);
      put(img, x0 + 2, y, d);
    }
    put(img, x0, y0, groundAt(kDesert, x0, y0, seed));  // a rounded top
    put(img, x0 + 1, y0, l);
    put(img, x0 + 2, y0, groundAt(kDesert, x0 + 2, y0, seed));
  };
  column(8, 3, 17);  // trunk
  column(3, 6, 11);  // left arm, up part
  column(14, 4, 9);  // right arm, up part
  for (int x = 4; x <= 8; ++x) {
    put(img, x, 11, m);
    put(img, x, 12, d);
  }
  for (int x = 10; x <= 15; ++x) {
    put(img, x, 9, m);
    put(img, x, 10, d);
  }
  put(img, 9, 2, QColor(250, 90, 120));  // a flower on top
  put(img, 9, 3, QColor(230, 60, 100));
  return img;
}

QImage desertDecor(int variant, std::uint32_t seed) {
  if (variant == 0) return cactus(seed);
  QImage img = groundTile(kDesert, seed);
  switch (variant) {
    case 1:  // sandstone boulders
      shadowBlob(img, 9, 13, 7, 4);
      blob(img, 8, 10, 6, 5, QColor(140, 80, 40), QColor(226, 160, 100), seed ^ 3, 0.3);
      shadowBlob(img, 16, 16, 3, 2);
      blob(img, 15, 14, 3, 2.5, QColor(140, 80, 40), QColor(226, 160, 100), seed ^ 4, 0.3);
      break;
    case 2: {  // a dry bush
      shadowBlob(img, 11, 12, 6, 4);
      for (int k = 0; k < 40; ++k) {
        const double a = k * 0.9, r = 1 + (k % 7);
        put(img, static_cast<int>(10 + std::cos(a) * r * 0.9), static_cast<int>(10 + std::sin(a) * r * 0.7),
            k % 3 ? QColor(120, 84, 46) : QColor(168, 126, 70));
      }
      break;
    }
    default: {  // a bleached skull and bones
      const QColor b(236, 230, 210), s(170, 160, 140), k(40, 30, 20);
      shadowBlob(img, 11, 12, 7, 3.5);
      QImage skull =
          fromRows({".bbbb.", "bbbbbs", "bkbkbs", "bbbbbs", ".bsbs.", ".s.s.."}, {{'b', b}, {'s', s}, {'k', k}});
      over(img, skull, 4, 6);
      for (int i = 0; i < 6; ++i) put(img, 11 + i, 13 - i / 2, i == 0 || i == 5 ? s : b);
      put(img, 11, 12, b);
      put(img, 16, 10, b);
      break;
    }
  }
  return img;
}

QImage pine(QImage img, int cx, int top, int height, std::uint32_t seed) {
  const QColor dk(20, 70, 50), md(34, 104, 68), lt(60, 140, 90), snow(250, 252, 255), trunk(90, 60, 40);
  shadowBlob(img, cx + 2.5, top + height - 1, height * 0.35, 2.2, 0.3);
  for (int y = top + height - 3; y < top + height; ++y) put(img, cx, y, trunk);
  const int layers = 3;
  const int layerH = (height - 2) / layers + 1;
  for (int k = 0; k < layers; ++k) {
    const int y0 = top + k * (layerH - 1);
    for (int j = 0; j < layerH; ++j) {
      const int half = (j + k + 1) * (height / 8 + 1) / 2;
      for (int dx = -half; dx <= half; ++dx) {
        QColor c = dx < 0 ? lt : dx == 0 ? md : dk;
        if (noise01(cx + dx, y0 + j, seed) < 0.15) c = md;
        if (j == 0 || (j == 1 && std::abs(dx) < half)) c = dx <= 0 ? snow : QColor(200, 214, 236);
        put(img, cx + dx, y0 + j, c);
      }
    }
  }
  return img;
}

QImage snowDecor(int variant, std::uint32_t seed) {
  QImage img = groundTile(kSnow, seed);
  switch (variant) {
    case 0: return pine(img, 10, 1, 18, seed);
    case 1: img = pine(img, 6, 3, 13, seed); return pine(img, 14, 7, 12, seed ^ 9);
    case 2:  // a snow-capped rock
      shadowBlob(img, 12, 13, 7, 4, 0.25);
      blob(img, 10, 11, 7, 5.5, QColor(70, 80, 100), QColor(150, 160, 180), seed ^ 5, 0.3);
      for (int x = 4; x < 16; ++x)
        for (int y = 6; y < 10; ++y) {
          const double u = (x + 0.5 - 9.5) / 6.0, v = (y + 0.5 - 6.5) / 2.5;
          if (u * u + v * v < 1.0 && img.pixelColor(x, y) != groundAt(kSnow, x, y, seed))
            put(img, x, y, x < 10 ? QColor(255, 255, 255) : QColor(214, 226, 244));
        }
      return img;
    default: {  // a frozen pond
      blob(img, 10, 10, 8, 6, QColor(110, 170, 220), QColor(200, 236, 255), seed ^ 6, 0.1);
      for (int i = 0; i < 4; ++i) put(img, 6 + i, 7 + i / 2, QColor(255, 255, 255));
      put(img, 13, 12, QColor(255, 255, 255));
      put(img, 14, 12, QColor(255, 255, 255));
      return img;
    }
  }
}

QImage volcanoDecor(int variant, std::uint32_t seed) {
  QImage img = groundTile(kVolcano, seed);
  switch (variant) {
    case 0:  // a lava pool with a dark crust
      blob(img, 10, 10, 8, 6.5, QColor(30, 20, 20), QColor(70, 50, 46), seed ^ 1, 0.3);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
          const double u = (x + 0.5 - 10) / 6.2, v = (y + 0.5 - 10.3) / 4.6;
          const double q = u * u + v * v;
          if (q > 1.0) continue;
          const double t = 1.0 - q + (noise01(x, y, seed ^ 2) - 0.5) * 0.5;
          put(img, x, y, t > 0.75 ? QColor(255, 236, 120) : t > 0.4 ? QColor(255, 160, 30) : QColor(220, 70, 10));
        }
      return img;
    case 1: {  // a smoking vent
      blob(img, 10, 13, 7, 4.5, QColor(30, 22, 22), QColor(92, 74, 68), seed ^ 3, 0.3);
      blob(img, 10, 13, 3.5, 2, QColor(140, 30, 0), QColor(255, 140, 30), seed ^ 4, 0.4);
      const QColor smoke1(120, 112, 112), smoke2(170, 164, 160);
      blob(img, 9, 7, 3, 2.5, smoke1, smoke2, seed ^ 5, 0.2);
      blob(img, 12, 4, 2.5, 2, smoke1, smoke2, seed ^ 6, 0.2);
      blob(img, 9, 1.5, 2, 1.5, smoke1, smoke2, seed ^ 7, 0.2);
      return img;
    }
    case 2: {  // obsidian shards
      const QColor k(14, 10, 20), m(54, 40, 70), l(150, 120, 190);
      QImage shard =
          fromRows({"...l....", "..lmk...", "..lmk..l", ".lmmk.lk", ".lmmkkmk", "lmmmkkmk", "lmmkkmmk", "kkkkkkkk"},
                   {{'k', k}, {'m', m}, {'l', l}});
      shadowBlob(img, 11, 15, 6, 2);
      over(img, shard, 6, 8);
      over(img, shard, 12, 10);
      return img;
    }
    default: {  // glowing cracks
      const QColor hot(255, 190, 60), warm(220, 80, 20);
      int x = 2, y = 5;
      for (int i = 0; i < 18; ++i) {
        put(img, x, y, hot);
        put(img, x, y + 1, warm);
        x += 1;
        y += (hash3(i, 0, seed) % 3) - 1;
        y = std::clamp(y, 3, 16);
      }
      x = 9;
      y = 6;
      for (int i = 0; i < 10; ++i) {
        put(img, x, y, hot);
        put(img, x + 1, y, warm);
        y += 1;
        x += (hash3(i, 1, seed) % 3) - 1;
      }
      return img;
    }
  }
}

// A cave mouth opening towards (sx, sy); covers the whole cell.
QImage caveMouth(int theme, int sx, int sy, std::uint32_t seed) {
  const Style s = styleOf(theme);
  QImage img = canvas(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // depth from the open side, and position across it
      const double depth = sx > 0 ? 20 - px : sx < 0 ? px : sy > 0 ? 20 - py : py;
      const double across = (sx != 0 ? py : px) - 10.0;
      // the hole: a half ellipse on the open side
      const double hu = across / 6.0, hv = depth / 12.0;
      const double q = hu * hu + hv * hv;
      QColor c;
      if (q < 1.0) {
        const double t = std::clamp(depth / 12.0, 0.0, 1.0);
        c = mix(s.holeGlow, s.hole, 0.35 + 0.65 * t);
        if (theme == kVolcano) c = mix(QColor(255, 150, 30), QColor(90, 10, 0), t);
      } else if (q < 1.75) {
        // a ring of stones round the hole
        const double light =
            std::clamp(0.5 - 0.5 * ((sx != 0 ? 0 : across / 8.0) * 0.6 + (sy != 0 ? 0 : across / 8.0) * 0.8), 0.0, 1.0);
        const double n = noise01(x, y, seed ^ 0x570);
        c = mix(s.rock, s.rockLight, 0.3 + 0.5 * light + (n - 0.5) * 0.5);
        if (q > 1.5 && n < 0.5) c = shade(c, 0.7);
        if (theme == kSnow && depth > 6 && n < 0.6) c = QColor(245, 248, 255);  // snow on the stones
      } else {
        c = bankAt(theme, depth, sx, sy, x, y, seed);
      }
      img.setPixelColor(x, y, c);
    }
  return img;
}

}  // namespace

QImage drawTunnel() {
  QImage img = canvas(80, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) img.setPixelColor(x, y, floorAt(x, y, 0x7077E1u));
  return img;
}

ThemeTiles drawTheme(int theme) {
  ThemeTiles t;
  const std::uint32_t base = 0x1000u * static_cast<std::uint32_t>(theme + 1);
  for (int i = 0; i < 4; ++i)
    t.tiles[static_cast<std::size_t>(kGrass1 + i)] = plainTile(theme, i, base + static_cast<std::uint32_t>(i));
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t seed = base + 16 + static_cast<std::uint32_t>(i);
    QImage img;
    switch (theme) {
      case kGarden: img = gardenFlowers(i, seed); break;
      case kDesert: img = desertDecor(i, seed); break;
      case kSnow: img = snowDecor(i, seed); break;
      default: img = volcanoDecor(i, seed); break;
    }
    t.tiles[static_cast<std::size_t>(kFlower1 + i)] = img;
  }
  const std::uint32_t ps = base + 40;
  t.tiles[kEdgeN] = piece(theme, kEdge, 0, -1, ps);
  t.tiles[kEdgeE] = piece(theme, kEdge, 1, 0, ps + 1);
  t.tiles[kEdgeS] = piece(theme, kEdge, 0, 1, ps + 2);
  t.tiles[kEdgeW] = piece(theme, kEdge, -1, 0, ps + 3);
  t.tiles[kOuterNE] = piece(theme, kOuter, 1, -1, ps + 4);
  t.tiles[kOuterSE] = piece(theme, kOuter, 1, 1, ps + 5);
  t.tiles[kOuterSW] = piece(theme, kOuter, -1, 1, ps + 6);
  t.tiles[kOuterNW] = piece(theme, kOuter, -1, -1, ps + 7);
  t.tiles[kInnerEN] = piece(theme, kInner, 1, -1, ps + 8);
  t.tiles[kInnerES] = piece(theme, kInner, 1, 1, ps + 9);
  t.tiles[kInnerWS] = piece(theme, kInner, -1, 1, ps + 10);
  t.tiles[kInnerWN] = piece(theme, kInner, -1, -1, ps + 11);
  QImage caves = canvas(tileWidth(kCaves), tileHeight(kCaves), Qt::white);
  const int dirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    const QImage mouth = caveMouth(theme, dirs[i][0], dirs[i][1], base + 60 + static_cast<std::uint32_t>(i));
    copyRect(caves, 20 * i, 0, mouth, 0, 0, 20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) caves.setPixelColor(20 * i + x, 20 + y, QColor(0, 0, 0));
  }
  t.tiles[kCaves] = caves;
  return t;
}

}  // namespace scurry::art
