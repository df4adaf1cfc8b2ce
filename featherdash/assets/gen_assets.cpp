// Draws featherdash's two pictures and writes its lane file at build time.
//   featherdash_gen_assets RUN_DIR PREVIEW_DIR
// RUN_DIR receives road.bmp, featherdash-main.bmp and data.txt; PREVIEW_DIR enlarged PNGs of
// the sheet, the road, and the road with each layout's traffic and the other sprites in place.
//
// Both pictures share one palette (canvas.h), since the game shows the road through the sheet's
// palette. The sheet layout is in sheet_layout.h. One choice the cell rule leaves open: the
// hunter's 48 x 12 marker is read from a pixel position, which is the lower twelve rows of the
// 48-wide cell after the hunter's; the generator keeps the upper twenty rows of that cell empty and
// uses no other cell of row 4.
#include "assetkit/assetkit.h"
#include "canvas.h"
#include "file_names.h"
#include "sheet_layout.h"
#include "sprites.h"
#include "traffic.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace featherdash;
using namespace featherdash::art;

// ---- the sprite sheet ------------------------------------------------------------------------

int rowWidth(int row) {
  if (row <= 3) return 32;
  for (const CarRow& r : kCarRows)
    if (r.row == row) return r.width;
  return 48;  // row 4: the hunter's row
}

Canvas spriteSheet() {
  Canvas sheet(kSheetWidth, kSheetHeight);
  for (int row = 0; row < kSheetRows; ++row) {
    const int w = rowWidth(row);
    sheet.hline(0, kSheetWidth - 1, row * 33, kGridLine);
    for (int x = 0; x < kSheetWidth; x += w + 1) sheet.vline(x, row * 33, row * 33 + 33, kGridLine);
  }
  sheet.hline(0, kSheetWidth - 1, kSheetRows * 33, kGridLine);

  auto place = [&](const Canvas& picture, SheetCell cell) {
    sheet.blit(picture, cellX(cell.column, picture.w), cellY(cell.row, picture.h));
  };
  for (int f = 0; f < kPlayerFrames; ++f) place(playerFrame(f), playerCell(f));
  place(goalSlot(), kGoalCell);
  for (int f = 0; f < kChaserFrames; ++f) place(chaserFrame(f), chaserCell(f));
  place(hunterPicture(), kHunterCell);
  sheet.blit(hunterShadow(), kMarkerPixelX, kMarkerPixelY);
  for (const CarRow& row : kCarRows)
    for (int i = 0; i < row.perDirection; ++i) {
      const Canvas car = carPicture(row.width, i);
      place(car, {carColumn(row, i, false), row.row});
      place(car.mirrored(), {carColumn(row, i, true), row.row});
    }
  return sheet;
}

// ---- the road --------------------------------------------------------------------------------

// 5 x 7 capitals for the title in the status band.
const char* glyph(char ch) {
  switch (ch) {
    case 'F': return "11111100001000011110100001000010000";
    case 'E': return "11111100001000011110100001000011111";
    case 'A': return "01110100011000111111100011000110001";
    case 'T': return "11111001000010000100001000010000100";
    case 'H': return "10001100011000111111100011000110001";
    case 'R': return "11110100011000111110101001001010001";
    case 'D': return "11110100011000110001100011000111110";
    case 'S': return "01111100001000001110000010000111110";
    default: return "00000000000000000000000000000000000";
  }
}

// Writes the text centred on cx and returns the x just past its right edge.
int title(Canvas& road, const std::string& text, int cx, int top) {
  const int scale = 2, advance = 6 * scale;
  const int width = static_cast<int>(text.size()) * advance - scale;
  int x0 = cx - width / 2;
  Canvas ink(road.w, road.h);
  for (char ch : text) {
    const char* g = glyph(ch);
    for (int gy = 0; gy < 7; ++gy)
      for (int gx = 0; gx < 5; ++gx)
        if (g[gy * 5 + gx] == '1')
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx) {
              const int y = top + gy * scale + sy;
              // a warm sunset ramp from the top of the letters down
              const int level = 15 - (y - top) * 7 / (7 * scale);
              ink.set(x0 + gx * scale + sx, y, level > 11 ? shade(kYellow, level) : shade(kOrange, level + 2));
            }
    x0 += advance;
  }
  // a dark ring round the letters and a drop shadow to the lower right lift them off the band
  Canvas ring = ink;
  ring.outline();
  for (int y = 0; y < road.h; ++y)
    for (int x = 0; x < road.w; ++x) {
      if (ink.get(x, y) != kClear) continue;
      if (ink.get(x - 1, y - 1) != kClear)
        road.set(x, y, kInk);
      else if (ring.get(x, y) != kClear)
        road.set(x, y, shade(kBrown, 1));
    }
  road.blit(ink, 0, 0);
  return cx - width / 2 + width;
}

void statusBand(Canvas& road) {
  for (int y = 0; y < 32; ++y) {
    const int level = y < 2 ? 4 : y < 28 ? 2 + (y % 8 == 0 ? 1 : 0) : 1;
    road.hline(0, kScreenRight, y, shade(kNavy, level));
  }
  road.hline(0, kScreenRight, 29, shade(kNavy, 6));
  road.hline(0, kScreenRight, 30, shade(kYellow, 9));
  road.hline(0, kScreenRight, 31, shade(kBrown, 2));
  const int end = title(road, "FEATHERDASH", 304, 8);
  // a small chick beside the title
  const Canvas chick = playerFrame(4);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 32; ++x)
      if (std::uint8_t c = chick.get(x, y + 4); c != kClear) road.set(end + 6 + x, 2 + y, c);
}

// Smooth noise in -1..1 that changes over about `cell` pixels, for patches in grass and tar.
struct Patches {
  int cell;
  std::vector<double> grid;
  int cols;
  Patches(int cellSize, std::uint32_t seed) : cell(cellSize), cols(kScreenWidth / cellSize + 2) {
    Noise n(seed);
    grid.resize(static_cast<std::size_t>(cols) * (kScreenHeight / cellSize + 2));
    for (double& g : grid) g = n.unit() * 2 - 1;
  }
  double at(int x, int y) const {
    const double fx = x / static_cast<double>(cell), fy = y / static_cast<double>(cell);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = fx - ix, ty = fy - iy;
    auto g = [&](int i, int j) { return grid[static_cast<std::size_t>(j) * cols + i]; };
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    return (g(ix, iy) * (1 - sx) + g(ix + 1, iy) * sx) * (1 - sy) +
           (g(ix, iy + 1) * (1 - sx) + g(ix + 1, iy + 1) * sx) * sy;
  }
};

void grass(Canvas& road, int top, int bottom, std::uint32_t seed, bool flowers) {
  Noise n(seed);
  const Patches patches(14, seed * 7 + 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int level = 7 + n.below(3) - (n.below(9) == 0 ? 2 : 0) + static_cast<int>(std::lround(patches.at(x, y) * 1.6));
      if (((x * 7 + y * 3) % 23) == 0) level += 2;  // blades catching the light
      road.set(x, y, shade(kGrass, level));
    }
  // tufts
  for (int i = 0; i < (bottom - top) * 6; ++i) {
    const int x = n.below(kScreenWidth), y = top + 2 + n.below(std::max(1, bottom - top - 3));
    road.set(x, y, shade(kGrass, 11));
    road.set(x - 1, y + 1, shade(kGrass, 10));
    road.set(x + 1, y + 1, shade(kGrass, 10));
    road.set(x, y + 1, shade(kGrass, 5));
  }
  if (!flowers) return;
  for (int i = 0; i < (bottom - top) / 2; ++i) {
    const int x = 3 + n.below(634), y = top + 3 + n.below(std::max(1, bottom - top - 5));
    const std::uint8_t petal = i % 3 == 0 ? shade(kYellow, 13) : i % 3 == 1 ? kPaint : shade(kPink, 11);
    road.set(x - 1, y, petal);
    road.set(x + 1, y, petal);
    road.set(x, y - 1, petal);
    road.set(x, y + 1, petal);
    road.set(x, y, shade(kOrange, 11));
  }
}

void kerb(Canvas& road, int y, bool litTop) {
  // granite kerb stones, 20 pixels long, three rows deep
  for (int x = 0; x < kScreenWidth; ++x) {
    const bool joint = x % 20 == 0;
    road.set(x, y, joint ? shade(kStone, 5) : shade(kStone, litTop ? 14 : 11));
    road.set(x, y + 1, joint ? shade(kStone, 4) : shade(kStone, 10));
    road.set(x, y + 2, joint ? shade(kStone, 3) : shade(kStone, litTop ? 7 : 6));
  }
}

void asphalt(Canvas& road, int top, int bottom, std::uint32_t seed) {
  Noise n(seed);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int level = 6;
      const int r = n.below(100);
      if (r < 18)
        level = 5;
      else if (r < 30)
        level = 7;
      else if (r < 32)
        level = 9;  // a pale stone in the mix
      // darker wheel tracks in every lane
      const int inLane = (y - top) % 32;
      if ((inLane >= 7 && inLane <= 10) || (inLane >= 21 && inLane <= 24)) level -= 1;
      road.set(x, y, shade(kAsphalt, level));
    }
  // faint oil stains down the middle of the lanes
  for (int i = 0; i < 12; ++i) {
    const int cx = 30 + n.below(580), cy = top + 16 + 32 * n.below((bottom - top + 1) / 32);
    const double rx = 4 + n.below(6);
    road.ellipse(cx, cy, rx, 2.5, [&](int x, int y, double nx, double ny) {
      if (nx * nx + ny * ny < 0.55 || n.below(2)) road.set(x, y, shade(kAsphalt, 4 + n.below(2)));
    });
  }
  for (int i = 0; i < 5; ++i) {
    int x = 20 + n.below(600), y = top + 3 + n.below(bottom - top - 6);
    for (int k = 0; k < 12; ++k) {
      road.set(x, y, shade(kAsphalt, 4));
      x += 1;
      y += n.below(3) - 1;
      y = std::clamp(y, top + 1, bottom - 1);
    }
  }
}

void laneLines(Canvas& road, int top, bool leftward) {
  // dashed lines between the five lanes, solid edge lines along the kerbs
  for (int k = 1; k < 5; ++k) {
    const int y = top + 32 * k - 1;
    for (int x = 0; x < kScreenWidth; ++x) {
      const int phase = leftward ? x % 40 : (x + 20) % 40;
      if (phase < 22) {
        road.set(x, y, kPaint);
        road.set(x, y + 1, shade(kStone, 12));
      }
    }
  }
  for (int x = 0; x < kScreenWidth; ++x) {
    road.set(x, top + 2, kPaint);
    road.set(x, top + 157, kPaint);
  }
  // direction arrows painted faintly at the start of each lane
  for (int k = 0; k < 5; ++k) {
    const int y = top + 32 * k + 16;
    for (int ax : {96, 544}) {
      const int d = leftward ? -1 : 1;
      for (int i = 0; i < 14; ++i) road.set(ax + d * i, y, shade(kAsphalt, 10));
      for (int i = 0; i < 4; ++i) {
        road.set(ax + d * (13 - i), y - i, shade(kAsphalt, 10));
        road.set(ax + d * (13 - i), y + i, shade(kAsphalt, 10));
      }
    }
  }
}

void hedge(Canvas& road) {
  Noise n(404);
  // ground behind the bushes
  for (int y = 32; y < 60; ++y)
    for (int x = 0; x < kScreenWidth; ++x) road.set(x, y, shade(kHedge, 3 + n.below(2)));
  // rounded bushes, back row then front row
  for (int pass = 0; pass < 2; ++pass)
    for (int x = -8; x < 648; x += 11 + n.below(5)) {
      const double cy = pass == 0 ? 41 + n.below(3) : 50 + n.below(3);
      const double r = 7 + n.below(3);
      road.ellipse(x, cy, r + 1, r, [&](int px, int py, double nx, double ny) {
        if (py < 32 || py >= 60) return;
        const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
        double light = -0.45 * nx - 0.55 * ny + 0.7 * nz;
        light += (n.below(100) - 50) / 260.0;  // leafy speckle
        const int level = 3 + static_cast<int>(std::lround(std::clamp(light, 0.0, 1.0) * 10));
        road.set(px, py, shade(kHedge, level));
      });
    }
  // berries
  for (int i = 0; i < 40; ++i) road.set(n.below(kScreenWidth), 36 + n.below(22), shade(kRed, 10));
  // the six bays: trodden earth where the nests sit
  for (int slot : kGoalSlotX) {
    road.ellipse(slot + 16, 52, 22, 20, [&](int x, int y, double nx, double ny) {
      if (y < 34 || y >= 60) return;
      const bool rim = nx * nx + ny * ny > 0.8;
      if (rim && (x + y) % 2) return;  // ragged where the leaves overhang
      road.set(x, y, shade(kBrown, rim ? 3 : 5 + n.below(2) + (y > 52 ? 1 : 0)));
    });
    // shade under the bushes at the back of the bay
    for (int x = slot - 6; x <= slot + 38; ++x)
      if (road.get(x, 34) == shade(kBrown, 5) || road.get(x, 34) == shade(kBrown, 6)) road.set(x, 34, shade(kBrown, 3));
  }
}

void nests(Canvas& road) {
  for (int slot : kGoalSlotX) road.blit(homeNest(), slot, kGoalY);
}

void pavement(Canvas& road) {
  Noise n(77);
  for (int y = 451; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int slabY = (y - 451) % 15, slabX = (x + ((y - 451) / 15) * 16) % 32;
      int level = 9 + n.below(2);
      if (slabY == 0 || slabX == 0)
        level = 6;
      else if (slabY == 1 || slabX == 1)
        level = 11;
      road.set(x, y, shade(kStone, level));
    }
}

Canvas roadPicture() {
  Canvas road(kScreenWidth, kScreenHeight, shade(kAsphalt, 6));
  statusBand(road);
  hedge(road);
  kerb(road, 60, true);
  road.hline(0, kScreenRight, 63, shade(kAsphalt, 3));
  nests(road);
  asphalt(road, 64, 223, 1);
  laneLines(road, kLaneY[0], true);
  kerb(road, 221, false);
  grass(road, kStripTop, 284, 5, true);
  kerb(road, 285, true);
  asphalt(road, kStripBottom, 447, 2);
  laneLines(road, kLaneY[5], false);
  road.hline(0, kScreenRight, kStripBottom, shade(kAsphalt, 3));
  kerb(road, 448, true);
  pavement(road);
  // the road shows through the sheet's palette but is drawn opaque: it must not use index 0
  for (auto& p : road.px)
    if (p == kClear) p = kInk;
  return road;
}

// ---- output ----------------------------------------------------------------------------------

assetkit::IndexedImage toIndexed(const Canvas& c, const std::array<Rgb, 256>& palette) {
  assetkit::IndexedImage img;
  img.width = c.w;
  img.height = c.h;
  img.pixels = c.px;
  img.palette = palette;
  return img;
}

QImage toQImage(const Canvas& c, const std::array<Rgb, 256>& palette, bool checkerTransparent) {
  QImage img(c.w, c.h, QImage::Format_RGB32);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const std::uint8_t p = c.get(x, y);
      Rgb rgb = palette[p];
      if (p == kClear && checkerTransparent) rgb = ((x / 4 + y / 4) % 2) ? Rgb{54, 50, 62} : Rgb{44, 40, 52};
      img.setPixel(x, y, qRgb(rgb.r, rgb.g, rgb.b));
    }
  return img;
}

bool save(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (assetkit::writeBytes(file, bytes, error)) return true;
  std::fprintf(stderr, "featherdash_gen_assets: %s\n", error.c_str());
  return false;
}

// The road with one layout's cars at their start positions and the sprites the game places.
QImage scene(const Canvas& road, const Canvas& sheet, const Layout& layout, int layoutIndex,
             const std::array<Rgb, 256>& palette) {
  Canvas s = road;
  auto cell = [&](int x, int y, int w, int h) {
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) c.set(i, j, sheet.get(x + i, y + j));
    return c;
  };
  auto sprite = [&](SheetCell c, int w, int h) { return cell(cellX(c.column, w), cellY(c.row, h), w, h); };
  if (layoutIndex == 1)
    s.blit(cell(kMarkerPixelX, kMarkerPixelY, kMarkerWidth, kMarkerHeight), kHunterStartX,
           kHunterStartY + kMarkerBelowHunter);
  s.blit(sprite(playerCell(0), kSpriteSize, kSpriteSize), kPlayerStartX, kPlayerStartY);
  for (int k = 0; k < kGoalCount; ++k)
    if (k != 2) s.blit(sprite(kGoalCell, kSpriteSize, kSpriteSize), kGoalSlotX[static_cast<std::size_t>(k)], kGoalY);
  for (int k = 0; k < kLaneCount; ++k)
    for (const Car& car : layout[static_cast<std::size_t>(k)].cars) {
      const int w = layout[static_cast<std::size_t>(k)].width;
      s.blit(sprite({car.column, car.row}, w, kCarHeight), car.startX, kLaneY[static_cast<std::size_t>(k)]);
    }
  if (layoutIndex == 2) s.blit(sprite(chaserCell(0), kSpriteSize, kSpriteSize), kChaserStartX, kChaserStartY);
  if (layoutIndex == 1) s.blit(sprite(kHunterCell, kHunterWidth, kHunterHeight), kHunterStartX, kHunterStartY);
  QImage img = toQImage(s, palette, false);
  QPainter p(&img);
  p.setPen(Qt::white);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(13);
  f.setStyleStrategy(QFont::NoAntialias);
  p.setFont(f);
  p.drawText(4, 13, QStringLiteral("Score: 1230"));
  p.drawText(4, 29, QStringLiteral("Lives: 3"));
  p.drawText(580, 21, QStringLiteral("Level: %1").arg(layoutIndex + 1));
  return img;
}

// The animations the game plays, on pieces of the road: the chick's walk and its two mishaps, the
// fox's catch, and the hawk's take with the hawk and its shadow where the game puts them.
QImage animations(const Canvas& road, const std::array<Rgb, 256>& palette) {
  const int tileW = 72, tileH = 100;
  Canvas out(tileW * 11, tileH * 3, kInk);
  auto ground = [&](int tx, int ty, int sx, int sy) {
    for (int y = 0; y < tileH - 4; ++y)
      for (int x = 0; x < tileW - 4; ++x) out.set(tx * tileW + 2 + x, ty * tileH + 2 + y, road.get(sx + x, sy + y));
  };
  for (int f = 0; f < 10; ++f) {
    ground(f, 0, 40 + 60 * f, 384);
    out.blit(playerFrame(f), f * tileW + 20, 34);
  }
  for (int f = 0; f < 6; ++f) {
    ground(f, 1, 60 * f, 200);
    out.blit(chaserFrame(f), f * tileW + 20, tileH + 34);
  }
  // the take: the player stands at (px, py), the hawk at (px - 9, py - 26), its shadow 52 below
  for (int f = 10; f <= 20; ++f) {
    const int tx = f - 10, px = tx * tileW + 22, py = 2 * tileH + 44;
    ground(tx, 2, 40 + 50 * tx, 190);
    out.blit(hunterShadow(), px - 9, py + 26);
    out.blit(playerFrame(f), px, py);
    out.blit(hunterPicture(), px - 9, py - 26);
  }
  return toQImage(out, palette, false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: featherdash_gen_assets RUN_DIR PREVIEW_DIR\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::filesystem::path run = argv[1], preview = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(run, ec);
  std::filesystem::create_directories(preview, ec);

  const auto palette = makePalette();
  const Canvas sheet = spriteSheet();
  const Canvas road = roadPicture();
  const auto layouts = makeLayouts();
  const std::string lanes = laneFileText(layouts);

  if (!save(run / kSpriteSheet, assetkit::encodeBmp8(toIndexed(sheet, palette))) ||
      !save(run / kRoadPicture, assetkit::encodeBmp8(toIndexed(road, palette))) ||
      !save(run / kLaneFile, std::span(reinterpret_cast<const std::uint8_t*>(lanes.data()), lanes.size())))
    return 1;

  const auto big = [](const QImage& img, int k) {
    return img.scaled(img.width() * k, img.height() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  };
  bool ok = big(toQImage(sheet, palette, true), 3).save(QString::fromStdString((preview / "sheet.png").string()));
  ok = big(animations(road, palette), 4).save(QString::fromStdString((preview / "animations.png").string())) && ok;
  ok = big(toQImage(road, palette, false), 2).save(QString::fromStdString((preview / "road.png").string())) && ok;
  for (int i = 0; i < 3; ++i)
    ok = big(scene(road, sheet, layouts[static_cast<std::size_t>(i)], i, palette), 2)
             .save(QString::fromStdString((preview / ("scene-" + std::to_string(i + 1) + ".png")).string())) &&
         ok;
  if (!ok) {
    std::fprintf(stderr, "featherdash_gen_assets: cannot write the previews in %s\n", preview.c_str());
    return 1;
  }
  return 0;
}
