// Things that move or are placed in the maze: the rats, the tools and objects, the blast and the
// score values.
#include "art_common.h"
#include "art_parts.h"

#include <cmath>
#include <numbers>

namespace scurry::art {

namespace {

// One fill set per rat band: body fur, lighter fur (the belly stripe), outline and eye colour,
// looked up by the letters in ratNorth's pixel rows.
struct RatColours {
  QColor body, light, outline, eye;
};

// Bands 0, 1 and 2 each have their own set; every other value, not only 3, gets the killer
// colours.
RatColours ratColours(int band) {
  switch (band) {
    case 0:  // adult male: slate blue
      return {QColor(100, 124, 200), QColor(168, 188, 244), QColor(28, 36, 92), QColor(10, 10, 20)};
    case 1:  // adult female: rosy pink, unlike the brown of the tunnel floor
      return {QColor(244, 146, 150), QColor(255, 214, 208), QColor(120, 30, 44), QColor(10, 10, 20)};
    case 2:  // young: pale and small
      return {QColor(222, 222, 212), QColor(250, 250, 244), QColor(96, 96, 88), QColor(10, 10, 20)};
    default:  // killer: black fur, red stripe and red eyes
      return {QColor(24, 20, 22), QColor(228, 24, 24), QColor(150, 0, 0), QColor(255, 60, 40)};
  }
}

// The rat facing north, 10 x 20, centred: pointed snout, eyes and round pink ears on the head,
// paws at the sides, a long thin tail.
QImage ratNorth(int band) {
  // The ink map turns each letter of the row strings into a colour, so the same rows serve every
  // band and only the palette changes.
  const RatColours c = ratColours(band);
  const QColor pink(240, 150, 158), ear(226, 124, 136), earRim(150, 80, 90), tail(214, 136, 144);
  std::map<char, QColor> ink = {{'k', c.outline}, {'b', c.body}, {'l', c.light}, {'e', c.eye}, {'n', pink},
                                {'r', ear},       {'R', earRim}, {'p', pink},    {'t', tail}};
  if (band == 3) {
    ink['t'] = QColor(110, 30, 36);  // a dark tail
    ink['r'] = QColor(150, 20, 20);  // and dark red ears
  }
  if (band == 2) {
    // The young rat is a 6 x 14 picture. Placing it at (2, 3) on the 10 x 20 canvas centres it:
    // (10 - 6) / 2 = 2 and (20 - 14) / 2 = 3.
    QImage young = fromRows({"..nn..", "..bb..", ".bbbb.", "bebbeb", "rrbbrr", "Rkbbk.", "kbllbk", "pbllbp", "kbllbk",
                             "pkbbkp", ".kbbk.", "..tt..", "...t..", "...t.."},
                            ink);
    QImage out = canvas(10, 20);
    over(out, young, 2, 3);
    return out;
  }
  return fromRows({"....nn....", "....bb....", "...bbbb...", "..bebbeb..", ".rrbbbbrr.", ".rRkbbkRr.", "..kbbbbk..",
                   ".kbbbbbbk.", "pkbbllbbkp", "kbbbllbbbk", "kbbbllbbbk", "kbbbllbbbk", "kbbbllbbbk", ".kbbllbbk.",
                   "pkbbbbbbkp", ".kbbbbbbk.", "..kkbbkk..", "....tt....", ".....t....", ".....t...."},
                  ink);
}

// Lays a 20 x 20 object over the top-left 20 x 20 of the tunnel picture, with a one-pixel drop
// shadow, so each object cell shows on the floor it sits on.
QImage onFloor(const QImage& tunnel, const QImage& thing) {
  QImage img = canvas(20, 20);
  copyRect(img, 0, 0, tunnel, 0, 0, 20, 20);
  // a soft shadow under the thing, down and to the right
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int sx = x - 1, sy = y - 1;
      // A pixel is shaded only if the thing is opaque one step up and left of it and not opaque on
      // it, so the shadow lands just past the object's bottom-right edge and never under the
      // object itself.
      if (sx >= 0 && sy >= 0 && thing.pixelColor(sx, sy).alpha() > 128 && thing.pixelColor(x, y).alpha() < 128)
        put(img, x, y, shade(img.pixelColor(x, y), 0.6));
    }
  over(img, thing, 0, 0);
  return img;
}

// Scans the whole image and paints only pixels inside the circle of radius r. The colour runs from
// light at the top left to dark at the bottom right. At the centre t = 0.55; at u = v = -0.7, t =
// 0.55 + 0.49 - 0.294 ≈ 0.75.
void disc(QImage& img, double cx, double cy, double r, const QColor& dark, const QColor& light, double gloss = 0.0) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r;
      const double q = u * u + v * v;
      if (q > 1.0) continue;
      double t = 0.55 - 0.5 * (u * 0.7 + v * 0.7) - 0.3 * q;
      QColor c = mix(dark, light, t);
      if (gloss > 0) {
        const double gu = u + 0.4, gv = v + 0.4;
        // The gloss is a small highlight of radius about 0.245 in unit terms, centred at u = v =
        // -0.4 (up and to the left).
        if (gu * gu + gv * gv < 0.06) c = mix(c, QColor(255, 255, 255), gloss);
      }
      // soft edge
      const double edge = std::clamp((1.0 - std::sqrt(q)) * r, 0.0, 1.0);
      // Pixels more than one pixel inside the rim blend at full strength. Nearer the rim the
      // weight falls to 0.35. For example, with r = 6.5 and sqrt(q) = 0.9, edge = 0.65 and the
      // weight is 0.35 + 0.65 * 0.65 ≈ 0.77.
      blend(img, x, y, c, 0.35 + 0.65 * edge);
    }
}

void line(QImage& img, double x0, double y0, double x1, double y1, const QColor& c, double width) {
  // Four samples per pixel of length, plus one, so the stamps overlap. A line from (11, 9) to (16,
  // 4) is about 7.07 long and gets 29 steps.
  const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0) * 4) + 1;
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    // At each step it stamps a round brush of radius width / 2 + 0.25. A width of 2 gives a radius
    // of 1.25.
    for (int j = static_cast<int>(y - width); j <= static_cast<int>(y + width); ++j)
      for (int i = static_cast<int>(x - width); i <= static_cast<int>(x + width); ++i)
        if (std::hypot(i + 0.5 - x, j + 0.5 - y) <= width / 2 + 0.25) put(img, i, j, c);
  }
}

void ring(QImage& img, double cx, double cy, double r, double width, const QColor& c) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
      // Pixels whose centre lies within width / 2 of the circle are painted solid; the next half
      // pixel outward on either side is blended at 0.5 to soften the edges.
      if (d < width / 2)
        put(img, x, y, c);
      else if (d < width / 2 + 0.5)
        blend(img, x, y, c, 0.5);
    }
}

// Outlines a transparent picture in a dark colour so it reads on any ground.
QImage outlined(const QImage& src, const QColor& edge) {
  QImage out = canvas(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      // Only pixels that are less than half opaque can become outline. Opaque pixels keep the
      // source colour, which `over` lays on top at the end.
      if (src.pixelColor(x, y).alpha() >= 128) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int i = x + dx, j = y + dy;
          // Only the four side neighbours count, not the diagonals, so the outline is one pixel
          // thick and touches the shape edge to edge.
          if ((dx || dy) && (dx == 0 || dy == 0) && i >= 0 && j >= 0 && i < src.width() && j < src.height() &&
              src.pixelColor(i, j).alpha() >= 128)
            near = true;
        }
      if (near) out.setPixelColor(x, y, edge);
    }
  over(out, src, 0, 0);
  return out;
}

}  // namespace

// All four facings come from the one north-facing picture. Facing 0 returns it as is, 1 turns it
// half a turn, 2 and any other value turn it a quarter turn, so those pictures lie on their side
// rather than upright.
QImage ratFacing(int band, int facing) {
  QImage north = ratNorth(band);
  switch (facing) {
    case 0: return north;
    case 1: return rotate180(north);
    case 2: return rotateCcw(north);
    default: return rotateCw(north);
  }
}

QImage bombPicture(int counter) {
  QImage img = canvas(20, 20);
  // fuse: from the cap up and to the right; burns down from 8 points to 2
  const int pts[8][2] = {{11, 6}, {12, 5}, {13, 4}, {14, 4}, {15, 3}, {16, 3}, {17, 2}, {18, 2}};
  // Counter 0 shows the whole eight-point fuse, unlit. A counter c of 1 to 4 shows 2c points, so
  // the fuse burns down as the count falls. For example, counter 3 shows 6 points, ending at (16,
  // 3), where the spark goes.
  const int shown = counter == 0 ? 8 : 2 * counter;
  for (int i = 0; i < shown; ++i) put(img, pts[i][0], pts[i][1], i % 2 ? QColor(200, 170, 120) : QColor(150, 120, 80));
  // The fuse is drawn first, so the body disc covers any fuse pixel it overlaps.
  disc(img, 9.5, 12.5, 6.5, QColor(10, 10, 16), QColor(90, 94, 110), 0.9);
  // the cap
  for (int x = 8; x <= 11; ++x) {
    put(img, x, 5, QColor(150, 150, 160));
    put(img, x, 6, QColor(90, 90, 100));
  }
  if (counter > 0) {
    const int ex = pts[shown - 1][0], ey = pts[shown - 1][1];
    // the spark at the burning end
    put(img, ex, ey, QColor(255, 255, 220));
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) put(img, ex + dx, ey + dy, QColor(255, 200, 40));
    for (auto [dx, dy] : {std::pair{-1, -1}, {1, 1}, {1, -1}, {-1, 1}})
      blend(img, ex + dx, ey + dy, QColor(255, 90, 0), 0.8);
    // seconds to the blast on the bomb
    const QColor outline(0, 0, 0);
    // The number turns red on the last second (counter 1).
    drawNumber(img, 8, 10, counter, counter == 1 ? QColor(255, 70, 50) : QColor(255, 240, 120), &outline);
  }
  return img;
}

QImage nuclearPicture() {
  QImage img = canvas(20, 20);
  // a green glow round a yellow drum with the radiation sign
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const double d = std::hypot(x + 0.5 - 10, y + 0.5 - 10);
      // The glow weight (10 - d) / 3.5 is clamped, then scaled by 0.9. It stays at 0.9 out to d =
      // 6.5 and fades to nothing at d = 10.
      if (d < 10) blend(img, x, y, QColor(150, 255, 90), std::clamp((10 - d) / 3.5, 0.0, 1.0) * 0.9);
    }
  disc(img, 10, 10, 7, QColor(236, 184, 20), QColor(255, 252, 150));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const double dx = x + 0.5 - 10, dy = y + 0.5 - 10;
      const double d = std::hypot(dx, dy);
      const double a = std::atan2(dy, dx) * 180 / std::numbers::pi;  // -180..180, 0 east, 90 south
      // Adding 90 puts 0 at straight up, adding 360 keeps the angle positive, and adding 30
      // centres a 60-degree blade on up. Taken mod 120, the blades repeat every 120 degrees,
      // between radius 2.6 and 6 around a hub of radius 1.6.
      const double rel = std::fmod(a + 90 + 360 + 30, 120.0);        // three blades, one pointing up
      if ((d < 1.6) || (d > 2.6 && d < 6.0 && rel < 60)) put(img, x, y, QColor(20, 16, 10));
    }
  ring(img, 10, 10, 7.2, 0.9, QColor(60, 120, 20));
  return img;
}

QImage poisonPicture() {
  const QColor k(10, 40, 20), g(40, 150, 60), l(110, 230, 120), w(245, 245, 235), c(150, 100, 60), cl(200, 150, 100),
      s(30, 30, 30);
  return fromRows({"....................", "........ccc.........", "........cCc.........", ".......kkkkk........",
                   "........kgk.........", "........kgk.........", ".......kgggk........", "......kgllggk.......",
                   ".....kglgggggk......", ".....kgwwwwwgk......", ".....kgwswswgk......", ".....kglwwwggk......",
                   ".....kgwswswgk......", ".....kglgggggk......", ".....kgggggggk......", ".....kgggggggk......",
                   "......kkkkkkk.......", "....................", "....................", "...................."},
                  {{'k', k}, {'g', g}, {'l', l}, {'w', w}, {'s', s}, {'c', c}, {'C', cl}});
}

// Frames 0 to 3 animate the cloud. Each puff is nudged by the frame's shift, with its sign flipped
// per puff: x flips for even puffs, y flips for puffs 0 and 3. The radius alternates ±0.5 with the
// parity of i + frame.
QImage gasPicture(int frame) {
  QImage img = canvas(20, 20);
  // overlapping puffs that drift a little from frame to frame
  const double shift[4][2] = {{0, 0}, {1, -1}, {0, 1}, {-1, 0}};
  const double puffs[5][3] = {{7, 11, 5}, {13, 11, 5}, {10, 7, 5}, {5, 8, 3.5}, {15, 7, 3.5}};
  for (int i = 0; i < 5; ++i) {
    const double wob = (i + frame) % 2 ? 0.5 : -0.5;
    disc(img, puffs[i][0] + shift[frame][0] * (i % 2 ? 1 : -1), puffs[i][1] + shift[frame][1] * (i % 3 ? 1 : -1),
         puffs[i][2] + wob, QColor(110, 150, 20), QColor(220, 250, 110));
  }
  // a few darker specks of poison in the cloud
  for (int k = 0; k < 5; ++k) {
    const int x = 4 + static_cast<int>(hash3(k, frame, 71) % 12), y = 5 + static_cast<int>(hash3(k, frame, 72) % 10);
    // Specks fall at x 4 to 15 and y 5 to 14, and are drawn only where the cloud is already nearly
    // opaque, so none float outside it.
    if (img.pixelColor(x, y).alpha() > 200) put(img, x, y, QColor(80, 110, 10));
  }
  return img;
}

QImage malePicture() {
  QImage img = canvas(20, 20);
  const QColor blue(40, 90, 255), light(150, 190, 255);
  ring(img, 8, 12, 4.2, 2.2, blue);
  line(img, 11, 9, 16, 4, blue, 2.0);
  line(img, 12.5, 3.5, 16.5, 3.5, blue, 2.0);
  line(img, 16.5, 3.5, 16.5, 7.5, blue, 2.0);
  put(img, 6, 9, light);
  put(img, 5, 10, light);
  // The symbol is drawn first, then given a white outline by `outlined` so it stands out.
  return outlined(img, QColor(255, 255, 255));
}

QImage femalePicture() {
  QImage img = canvas(20, 20);
  const QColor pink(240, 40, 200), light(255, 170, 240);
  ring(img, 10, 7, 4.2, 2.2, pink);
  line(img, 10, 11, 10, 18, pink, 2.0);
  line(img, 7, 15, 13, 15, pink, 2.0);
  put(img, 8, 4, light);
  put(img, 7, 5, light);
  return outlined(img, QColor(255, 255, 255));
}

// Damage 0 to 3 adds cracks cumulatively. Columns and rows 0 and 19 stay transparent, and the
// brick face is bevelled: light on the top and left, dark on the bottom and right. Mortar joints
// at rows 7 and 13 stagger the vertical joints from course to course.
QImage blockPicture(int damage) {
  QImage img = canvas(20, 20);
  const QColor face(150, 140, 130), light(206, 198, 186), dark(84, 76, 70), mortar(110, 100, 92), crack(34, 28, 26);
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 19; ++x) {
      QColor c = mix(face, light, 0.35 + (noise01(x, y, 41) - 0.5) * 0.35);
      const bool mortarRow = y == 7 || y == 13;
      const bool mortarCol = (y < 7 && x == 10) || (y > 7 && y < 13 && (x == 6 || x == 14)) || (y > 13 && x == 10);
      if (mortarRow || mortarCol) c = mortar;
      if (x == 1 || y == 1) c = light;
      if (x == 18 || y == 18) c = dark;
      put(img, x, y, c);
    }
  auto crackPath = [&](std::initializer_list<std::pair<int, int>> pts) {
    for (auto [x, y] : pts) {
      put(img, x, y, crack);
      // Each crack pixel gets a lighter face pixel just to its right, which gives the crack a lit
      // lip.
      put(img, x + 1, y, shade(face, 0.75));
    }
  };
  if (damage >= 1) crackPath({{9, 2}, {9, 3}, {8, 4}, {8, 5}, {9, 6}, {10, 7}, {10, 8}});
  if (damage >= 2) {
    crackPath({{3, 10}, {4, 10}, {5, 11}, {6, 11}, {7, 12}, {8, 13}, {8, 14}, {7, 15}, {7, 16}});
    crackPath({{16, 3}, {15, 4}, {15, 5}, {14, 6}});
  }
  if (damage >= 3) {
    crackPath({{12, 9}, {13, 10}, {14, 10}, {15, 11}, {16, 12}, {16, 13}, {17, 14}});
    // chipped corners: the floor shows through
    for (auto [x, y] : {std::pair{17, 1}, {18, 1}, {18, 2}, {1, 17}, {1, 18}, {2, 18}, {18, 17}, {18, 18}, {17, 18}})
      img.setPixelColor(x, y, QColor(0, 0, 0, 0));
    // Clearing these corner pixels to transparent lets onFloor's tunnel show through them.
    for (auto [x, y] : {std::pair{16, 2}, {17, 2}, {2, 17}, {3, 17}, {17, 17}}) put(img, x, y, crack);
  }
  return img;
}

QImage ratToolPicture() {
  // a killer rat running east inside a red glow, so the panel row reads as "the killer"
  const QImage rat = ratFacing(3, 3);
  QImage img = canvas(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // The search starts at 9, and any distance of 3.5 or more counts as outside the glow. The j
      // + 5 matches drawing the rat at y offset 5 below.
      double nearest = 9;
      for (int j = 0; j < rat.height(); ++j)
        for (int i = 0; i < rat.width(); ++i)
          if (rat.pixelColor(i, j).alpha() > 128) nearest = std::min(nearest, std::hypot(i - x, j + 5 - y));
      // The test nearest > 0 skips the rat's own opaque pixels. The glow fades from 0.75 at one
      // pixel away to 0 at 3.5.
      if (nearest > 0 && nearest < 3.5) blend(img, x, y, QColor(255, 40, 20), 0.75 * (1 - nearest / 3.5));
    }
  over(img, rat, 0, 5);
  return img;
}

QImage drawObjects(const QImage& tunnel) {
  QImage img = canvas(360, 20);
  std::vector<QImage> parts;
  // The strip has 18 cells, each 20 wide, 360 in all: bombs 0 to 4, nuclear, poison, gas frame 0,
  // male, female, blocks with damage 0 to 3, the killer tool, then gas frames 1 to 3 in cells 15
  // to 17.
  for (int c = 0; c <= 4; ++c) parts.push_back(bombPicture(c));
  parts.push_back(nuclearPicture());
  parts.push_back(poisonPicture());
  parts.push_back(gasPicture(0));
  parts.push_back(malePicture());
  parts.push_back(femalePicture());
  for (int d = 0; d <= 3; ++d) parts.push_back(blockPicture(d));
  parts.push_back(ratToolPicture());
  for (int f = 1; f <= 3; ++f) parts.push_back(gasPicture(f));
  for (std::size_t i = 0; i < parts.size(); ++i)
    copyRect(img, static_cast<int>(20 * i), 0, onFloor(tunnel, parts[i]), 0, 0, 20, 20);
  return img;
}

// The top half (rows 0 to 79) holds colour sprites and the bottom half (rows 80 to 159) holds
// masks, each with one 20-row strip per band. Each facing gets a 20-pixel column. The upright
// facings 0 and 1 are offset 5 across, and the turned facings 2 and 3 are offset 5 down, to centre
// them.
QImage drawRatSheet() {
  QImage img = canvas(80, 160, Qt::black);
  for (int band = 0; band < 4; ++band) {
    const QImage faces[4] = {ratFacing(band, 0), ratFacing(band, 1), ratFacing(band, 2), ratFacing(band, 3)};
    const int at[4][2] = {{5, 0}, {25, 0}, {40, 5}, {60, 5}};
    // masks: white everywhere, black under the rat
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) img.setPixelColor(x, 80 + 20 * band + y, Qt::white);
    for (int f = 0; f < 4; ++f)
      for (int y = 0; y < faces[f].height(); ++y)
        for (int x = 0; x < faces[f].width(); ++x) {
          const QColor c = faces[f].pixelColor(x, y);
          if (c.alpha() < 128) continue;
          // Alpha is dropped here: only pixels at least half opaque are copied, and they are
          // written fully opaque over the black ground, with the mask pixel at the same place set
          // to black.
          img.setPixelColor(at[f][0] + x, 20 * band + at[f][1] + y, QColor(c.red(), c.green(), c.blue()));
          img.setPixelColor(at[f][0] + x, 80 + 20 * band + at[f][1] + y, Qt::black);
        }
  }
  return img;
}

QImage drawBonuses() {
  QImage img = canvas(90, 30, Qt::black);
  const int values[6] = {5, 10, 20, 40, 80, 160};
  const QColor inks[3][2] = {{QColor(255, 240, 60), QColor(200, 60, 0)},
                             {QColor(255, 255, 255), QColor(40, 80, 220)},
                             {QColor(120, 255, 140), QColor(0, 110, 40)}};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 6; ++i) {
      const int w = numberWidth(values[i]);
      // Each value is centred in a 15-pixel slot using its drawn width. The three 10-pixel rows
      // use different fill and edge colour pairs.
      const int x = 15 * i + (15 - w) / 2, y = 10 * row + 2;
      const QColor edge = inks[row][1];
      drawNumber(img, x, y, values[i], inks[row][0], &edge);
    }
  return img;
}

QImage drawExplosion() {
  QImage img = canvas(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const double dx = x + 0.5 - 10, dy = y + 0.5 - 10;
      const double a = std::atan2(dy, dx);
      // a ragged fireball: the radius wobbles with the angle
      const double r = 8.0 + 2.2 * std::sin(a * 5 + 1) + 1.2 * std::sin(a * 9);
      // t is the distance as a fraction of the local radius, jittered by ±0.125 of noise, and it
      // picks the colour band.
      const double t = std::hypot(dx, dy) / r + (noise01(x, y, 99) - 0.5) * 0.25;
      QColor c = t < 0.3    ? QColor(255, 255, 230)
                 : t < 0.55 ? QColor(255, 230, 90)
                 : t < 0.8  ? QColor(255, 150, 20)
                 : t < 1.05 ? QColor(220, 60, 10)
                 : t < 1.3  ? QColor(130, 30, 10)
                            : QColor(70, 40, 30);
      // Every pixel is set to an opaque colour, the outermost band included, so the blast covers
      // the whole 20 x 20 cell.
      img.setPixelColor(x, y, c);
    }
  return img;
}

}  // namespace scurry::art
