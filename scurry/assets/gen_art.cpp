// Draws scurry's pictures, cursors and icon, synthesises its sounds and writes previews, at build time.
//   scurry_gen_art MAZES_TXT ART_DIR RUN_DIR PREVIEW_DIR
// ART_DIR receives the bitmaps (8-bit, one shared colour table) and the PNG cursors and icons that
// are compiled into the program; RUN_DIR the WAV files it plays by name; PREVIEW_DIR enlarged
// pictures for looking at the art, among them one maze of each theme built by the tile rules.
#include "art_common.h"
#include "art_parts.h"
#include "assetkit/assetkit.h"
#include "assetkit/assetkit_qt.h"
#include "ui/layout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace scurry::art;

namespace {

// ---- the shared colour table ----

// The twenty colours every 256-colour display keeps fixed, in their usual tiles.
const assetkit::Rgb kSystem[20] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                                   {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                                   {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                                   {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

// One distinct colour of the cloud, with channels 0..255 held as int, and its weight.
// buildPalette's weights are always positive, which the weighted mean at the end of medianCut
// relies on.
struct Weighted {
  int r, g, b;
  double w;
};

// Median cut: splits the colour cloud along its widest channel until there are `count` boxes, and
// takes each box's weighted mean.
std::vector<assetkit::Rgb> medianCut(std::vector<Weighted> colours, std::size_t count) {
  // With no more colours than slots, each colour is kept as it is, so the result can be shorter
  // than `count`; buildPalette fills the places left over.
  if (colours.size() <= count) {
    std::vector<assetkit::Rgb> out;
    out.reserve(colours.size());
    for (const auto& c : colours)
      out.push_back({static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)});
    return out;
  }
  std::vector<std::vector<Weighted>> boxes{std::move(colours)};
  // Scores a box by its widest channel range, with green counted at 1.2 and blue at 0.8, times the
  // root of the box's total weight, and writes that channel to `channel`. For ranges r 100, g 90
  // and b 120 the scores are 100, 108 and 96, so green is chosen.
  auto spread = [](const std::vector<Weighted>& box, int& channel) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    double total = 0;
    for (const auto& c : box) {
      const int v[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], v[k]);
        hi[k] = std::max(hi[k], v[k]);
      }
      total += c.w;
    }
    const double weightK[3] = {1.0, 1.2, 0.8};
    double best = -1;
    for (int k = 0; k < 3; ++k)
      if ((hi[k] - lo[k]) * weightK[k] > best) {
        best = (hi[k] - lo[k]) * weightK[k];
        channel = k;
      }
    return best * std::sqrt(total);
  };
  // Each pass splits the highest-scoring box of two or more colours. Only a score above zero is
  // taken, so a box of zero spread is never split. When no box qualifies, pick stays at
  // boxes.size() and the loop ends with fewer boxes than asked.
  while (boxes.size() < count) {
    std::size_t pick = boxes.size();
    int channel = 0;
    double score = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].size() < 2) continue;
      int ch = 0;
      const double s = spread(boxes[i], ch);
      if (s > score) {
        score = s;
        pick = i;
        channel = ch;
      }
    }
    if (pick == boxes.size()) break;
    auto& box = boxes[pick];
    std::sort(box.begin(), box.end(), [channel](const Weighted& a, const Weighted& b) {
      return channel == 0 ? a.r < b.r : channel == 1 ? a.g < b.g : a.b < b.b;
    });
    double total = 0;
    for (const auto& c : box) total += c.w;
    double run = 0;
    // The cut falls after the first colour at which the running weight reaches half the box's
    // total. Starting at 1 and stopping before the last colour keeps both halves non-empty:
    // weights 1, 1, 4 never reach 3 in the loop, so cut stays 1 and the halves are {1} and {1, 4}.
    std::size_t cut = 1;
    for (std::size_t i = 0; i + 1 < box.size(); ++i) {
      run += box[i].w;
      if (run >= total / 2) {
        cut = i + 1;
        break;
      }
    }
    std::vector<Weighted> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
    // box is shrunk before push_back because push_back can reallocate boxes, after which the
    // reference box would no longer hold.
    box.resize(cut);
    boxes.push_back(std::move(upper));
  }
  // Each box becomes its weighted mean colour, rounded to the nearest level.
  std::vector<assetkit::Rgb> out;
  for (const auto& box : boxes) {
    double r = 0, g = 0, b = 0, w = 0;
    for (const auto& c : box) {
      r += c.r * c.w;
      g += c.g * c.w;
      b += c.b * c.w;
      w += c.w;
    }
    out.push_back({static_cast<std::uint8_t>(std::lround(r / w)), static_cast<std::uint8_t>(std::lround(g / w)),
                   static_cast<std::uint8_t>(std::lround(b / w))});
  }
  return out;
}

std::array<assetkit::Rgb, 256> buildPalette(const std::vector<const QImage*>& images) {
  // Colours are keyed by 24-bit RGB. The mask drops the alpha byte, so transparent and opaque
  // pixels of the same colour count as one.
  std::map<std::uint32_t, double> counts;
  for (const QImage* img : images) {
    std::map<std::uint32_t, int> own;
    for (int y = 0; y < img->height(); ++y)
      for (int x = 0; x < img->width(); ++x) ++own[img->pixel(x, y) & 0xFFFFFFu];
    // every picture counts, small or large: a colour's weight grows with the root of its use
    for (const auto& [rgb, n] : own) counts[rgb] += std::sqrt(static_cast<double>(n));
  }
  // The twenty fixed colours have their own places in the table, so they are taken out of the
  // cloud and all 236 remaining places go to the pictures' other colours.
  for (const auto& s : kSystem) counts.erase((std::uint32_t{s.r} << 16) | (std::uint32_t{s.g} << 8) | s.b);
  std::vector<Weighted> colours;
  colours.reserve(counts.size());
  for (const auto& [rgb, w] : counts)
    colours.push_back(
        {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF), w});
  const auto own = medianCut(std::move(colours), 236);
  std::array<assetkit::Rgb, 256> palette{};
  // The fixed colours fill indices 0..9 and 246..255. Index 0 is black, which blackUnderMask
  // relies on.
  for (int i = 0; i < 10; ++i) palette[static_cast<std::size_t>(i)] = kSystem[i];
  for (int i = 0; i < 10; ++i) palette[static_cast<std::size_t>(246 + i)] = kSystem[10 + i];
  // Places the median cut left empty get grey level i; for example, place 10 + 5 gets (5, 5, 5).
  for (std::size_t i = 0; i < 236; ++i)
    palette[10 + i] = i < own.size() ? own[i]
                                     : assetkit::Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                                     static_cast<std::uint8_t>(i)};
  return palette;
}

// Expands an indexed image back to RGB through its own table, so previews show the colours after
// quantisation.
QImage fromIndexed(const assetkit::IndexedImage& img) {
  QImage out(img.width, img.height, QImage::Format_RGB32);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const auto c = img.palette[img.at(x, y)];
      out.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return out;
}

// ---- mazes and the tile rules, for the previews and the start buttons ----

using Grid = std::array<std::array<int, 32>, 32>;  // [r][c]

// A row is any line of at least 32 characters that does not start with ';', and only its first 32
// characters count: '.' becomes 0 (drawn as tunnel), 'o' becomes 2 (drawn as cave) and anything
// else 1 (ground). Shorter lines are skipped without breaking a maze, every 32 rows close one
// maze, and leftover rows at the end are dropped.
std::vector<Grid> readMazes(const fs::path& file) {
  std::ifstream in(file);
  std::vector<Grid> mazes;
  Grid g{};
  int row = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 32 || line[0] == ';') continue;
    for (int c = 0; c < 32; ++c)
      g[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = line[static_cast<std::size_t>(c)] == '.'   ? 0
                                                                      : line[static_cast<std::size_t>(c)] == 'o' ? 2
                                                                                                                 : 1;
    if (++row == 32) {
      mazes.push_back(g);
      row = 0;
    }
  }
  return mazes;
}

// A linear congruential generator: next(n) returns bits 16 and up of the new state modulo n, in
// 0..n-1, so n must be positive. A fixed seed makes every run draw the same picture, as long as
// the calls come in the same order.
struct Lcg {
  std::uint32_t s;
  int next(int n) {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) % static_cast<std::uint32_t>(n));
  }
};

// Builds the 640 x 640 background of a maze with the game's tile and corner rules.
QImage composeBackground(const Grid& g, const std::array<QImage, kTileSlots>& t, const QImage& tunnel,
                         std::uint32_t seed) {
  // The 20-pixel black frame and the grey inside show only where a cell draws nothing, which is a
  // cave cell opening on a tunnel; drawMouths covers those cells later.
  QImage bg(640, 640, QImage::Format_RGB32);
  bg.fill(Qt::black);
  for (int y = 20; y < 620; ++y)
    for (int x = 20; x < 620; ++x) bg.setPixel(x, y, qRgb(128, 128, 128));
  Lcg rng{seed};
  // Cells off the grid read as ground, so the outer ring sees solid ground beyond it.
  auto cell = [&](int c, int r) {
    return (c < 0 || r < 0 || c > 31 || r > 31) ? 1 : g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 32; ++r) {
      const int v = cell(c, r);
      const bool border = c == 0 || r == 0 || c == 31 || r == 31;
      // Splits the cell into four 10 x 10 quadrants, each with two side neighbours A and B and the
      // diagonal D between them. Both sides open (and, for ground, the diagonal too) gives the
      // outer corner; one open side gives that side's edge; otherwise the quadrant gets the inner
      // corner. For a ground cell with tunnel only to the north, the NW and NE quadrants both get
      // kEdgeN and the south ones stay grass.
      auto corners = [&](bool caveRules) {
        // quadrant: offsets, A, B, D neighbours and the pieces for: all / A / B / D-or-inner
        struct Q {
          int ox, oy, ax, ay, bx, by, dx, dy, all, a, b, d;
          bool edge;
        };
        // The south-east entry lists east before south in both its neighbours and its edge pieces,
        // so each side still gets its own edge.
        const Q qs[4] = {{0, 0, 0, -1, -1, 0, -1, -1, kOuterNW, kEdgeN, kEdgeW, kInnerWN, c == 0 || r == 0},
                         {10, 0, 0, -1, 1, 0, 1, -1, kOuterNE, kEdgeN, kEdgeE, kInnerEN, r == 0 || c == 31},
                         {0, 10, 0, 1, -1, 0, -1, 1, kOuterSW, kEdgeS, kEdgeW, kInnerWS, r == 31 || c == 0},
                         {10, 10, 1, 0, 0, 1, 1, 1, kOuterSE, kEdgeE, kEdgeS, kInnerES, r == 31 || c == 31}};
        for (const Q& q : qs) {
          // Quadrants on the maze's outer ring always get a random grass quarter, at one generator
          // draw each.
          if (q.edge) {
            copyRect(bg, 20 * c + q.ox, 20 * r + q.oy, t[static_cast<std::size_t>(kGrass1 + rng.next(4))], 0, 0, 10,
                     10);
            continue;
          }
          auto open = [&](int dx, int dy) {
            const int n = cell(c + dx, r + dy);
            // Under cave rules any neighbour that is not cave counts as open, ground as well as
            // tunnel; under ground rules only tunnel does.
            return caveRules ? n != 2 : n == 0;
          };
          const bool a = open(q.ax, q.ay), b = open(q.bx, q.by);
          int pick = -1;
          if (caveRules) {
            pick = a && b ? q.all : a ? q.a : b ? q.b : q.d;
          } else {
            const bool d = open(q.dx, q.dy);
            // Ground with no open side and no open diagonal keeps the grass already drawn, which
            // is why pick can stay -1 here but never under cave rules.
            pick = a && b && d ? q.all : a ? q.a : b ? q.b : d ? q.d : -1;
          }
          if (pick >= 0) copyRect(bg, 20 * c + q.ox, 20 * r + q.oy, t[static_cast<std::size_t>(pick)], 0, 0, 10, 10);
        }
      };
      if (v == 0) {
        // A random 20-pixel window at x 0..59 of the 80-wide tunnel strip, so neighbouring tunnel
        // cells differ.
        copyRect(bg, 20 * c, 20 * r, tunnel, rng.next(60), 0, 20, 20);
      } else if (v == 1) {
        copyRect(bg, 20 * c, 20 * r, t[static_cast<std::size_t>(kGrass1 + rng.next(4))], 0, 0, 20, 20);
        bool nearTunnel = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && cell(c + dx, r + dy) == 0) nearTunnel = true;
        // A flower replaces the grass one time in six, but only off the ring and with no tunnel
        // among all eight neighbours. Because of the short-circuit, the draw happens only for such
        // cells, which shapes the rest of the sequence.
        if (!border && !nearTunnel && rng.next(6) == 0)
          copyRect(bg, 20 * c, 20 * r, t[static_cast<std::size_t>(kFlower1 + rng.next(4))], 0, 0, 20, 20);
        corners(false);
      } else if (v == 2) {
        // A cave cell with a tunnel straight beside it is a mouth and is left bare here for
        // drawMouths; other cave cells get corner pieces under cave rules.
        const bool mouth =
            !border && (cell(c, r - 1) == 0 || cell(c, r + 1) == 0 || cell(c - 1, r) == 0 || cell(c + 1, r) == 0);
        if (!mouth) corners(true);
      }
    }
  return bg;
}

// AND the mask, OR the picture, as the game draws masked things.
void maskedDraw(QImage& dst, int dx, int dy, const QImage& src, int px, int py, int mx, int my, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int x = dx + i, y = dy + j;
      if (x < 0 || y < 0 || x >= dst.width() || y >= dst.height()) continue;
      const QRgb m = src.pixel(mx + i, my + j), p = src.pixel(px + i, py + j), d = dst.pixel(x, y);
      dst.setPixel(
          x, y,
          qRgb((qRed(d) & qRed(m)) | qRed(p), (qGreen(d) & qGreen(m)) | qGreen(p), (qBlue(d) & qBlue(m)) | qBlue(p)));
    }
}

// The cave mouths, as every frame draws them.
void drawMouths(QImage& f, const Grid& g, const QImage& caves) {
  // No bounds check is needed here: rows and columns run 1..30, so every neighbour stays within
  // 0..31.
  auto cell = [&](int c, int r) { return g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 30; ++c) {
      if (cell(c, r) != 2) continue;
      // The mouth faces the first tunnel found north, south, west or east, in that order, and
      // takes column 0, 20, 40 or 60 of the caves tile, with the picture in its top 20 rows and
      // the mask in the 20 below.
      const int col = cell(c, r - 1) == 0   ? 0
                      : cell(c, r + 1) == 0 ? 20
                      : cell(c - 1, r) == 0 ? 40
                      : cell(c + 1, r) == 0 ? 60
                                            : -1;
      if (col >= 0) maskedDraw(f, 20 * c, 20 * r, caves, col, 0, col, 20, 20, 20);
    }
}

QImage withMouths(const QImage& bg, const Grid& g, const QImage& caves) {
  // Drawn on a copy so the background stays free of mouths.
  QImage f = bg.copy();
  drawMouths(f, g, caves);
  return f;
}

// A frame as the game would show it: background, some objects, rats, gas and the cave mouths.
QImage composeScene(const Grid& g, const QImage& bg, const QImage& caves, const QImage& objects, const QImage& rats,
                    const QImage& bonuses, const QImage& explosion, std::uint32_t seed) {
  QImage f = bg.copy();
  Lcg rng{seed};
  // The maze needs at least one tunnel cell, since anyTunnel passes the count to next as its
  // modulus.
  std::vector<std::pair<int, int>> tunnels;
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 32; ++c)
      if (g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 0) tunnels.emplace_back(c, r);
  auto anyTunnel = [&]() { return tunnels[static_cast<std::size_t>(rng.next(static_cast<int>(tunnels.size())))]; };
  // Things are drawn in this order, each over those before: explosions, objects, rats, gas, cave
  // mouths, then bonuses on top.
  for (int k = 0; k < 2; ++k) {
    const auto [c, r] = anyTunnel();
    copyRect(f, 20 * c, 20 * r, explosion, 0, 0, 20, 20);
  }
  // x offsets into the objects strip. The twelve objects cycle through these ten, so the first two
  // offsets are used twice.
  const int objectXs[] = {0, 40, 60, 100, 120, 160, 180, 200, 240, 260};
  for (int k = 0; k < 12; ++k) {
    const auto [c, r] = anyTunnel();
    copyRect(f, 20 * c, 20 * r, objects, objectXs[k % 10], 0, 20, 20);
  }
  for (int k = 0; k < 40; ++k) {
    const auto [c, r] = anyTunnel();
    // One rat in four, by the draw, takes band 2. Otherwise rats 0, 13, 26 and 39 take band 3 and
    // the rest alternate between 0 and 1; rat 13 with a non-zero draw gets band 3.
    const int band = rng.next(4) == 0 ? 2 : k % 13 == 0 ? 3 : k % 2;
    const int facing = rng.next(4);
    // For each facing, the sprite's place in its band and its size: north and south are 10 x 20 at
    // x 5 and 25, and west and east are 20 x 10 at x 40 and 60, 5 rows down. Each mask sits 80
    // rows below its picture.
    const int px[4] = {5, 25, 40, 60}, py[4] = {0, 0, 5, 5}, w[4] = {10, 10, 20, 20}, h[4] = {20, 20, 10, 10};
    const int x = 20 * c + 10, y = 20 * r + 10;
    // Centres the sprite on the cell: for column 3, row 4 facing west, the centre is (70, 90) and
    // the 20 x 10 sprite goes at (60, 85).
    const int dx = facing < 2 ? x - 5 : x - 10, dy = facing < 2 ? y - 10 : y - 5;
    maskedDraw(f, dx, dy, rats, px[facing], 20 * band + py[facing], px[facing], 80 + 20 * band + py[facing], w[facing],
               h[facing]);
  }
  for (int k = 0; k < 3; ++k) {
    const auto [c, r] = anyTunnel();
    // k stays below 3, so gas frames 0, 1 and 2 are shown.
    copyRect(f, 20 * c, 20 * r, objects, kGasFrameX[k % 4], 0, 20, 20);
  }
  drawMouths(f, g, caves);
  for (int k = 0; k < 4; ++k) {
    const auto [c, r] = anyTunnel();
    // Bonus k comes from x 15(k+1) and y 10(k mod 3) of the sheet, 15 x 10 in size, set 3 right
    // and 5 down in its cell; the fourth one takes x 60 and y 0.
    copyRect(f, 20 * c + 3, 20 * r + 5, bonuses, 15 * (k + 1), 10 * (k % 3), 15, 10);
  }
  return f;
}

// The picture on a start button: a bank of the theme's ground with its typical decoration over a
// strip of tunnel, and a rat running along it.
QImage buttonScene(const std::array<QImage, kTileSlots>& t, const QImage& tunnel) {
  // Two rows of grass quarters, a row of south edges and a strip of tunnel, with a 20 x 20 flower
  // tile over the grass at x 10 and an east-facing rat in the tunnel. The 2-pixel margin is then
  // cut off, leaving 36 x 36.
  QImage s = canvas(40, 40);
  for (int qx = 0; qx < 4; ++qx) {
    for (int qy = 0; qy < 2; ++qy)
      copyRect(s, 10 * qx, 10 * qy, t[static_cast<std::size_t>(kGrass1 + (qx + qy) % 4)], 0, 0, 10, 10);
    copyRect(s, 10 * qx, 20, t[kEdgeS], 0, 0, 10, 10);  // the bank, tunnel to the south
    copyRect(s, 10 * qx, 30, tunnel, 10 * qx, 0, 10, 10);
  }
  copyRect(s, 10, 0, t[kFlower1], 0, 0, 20, 20);
  over(s, ratFacing(0, 3), 3, 28);
  return s.copy(2, 2, 36, 36);
}

// The game window's client area as the game lays it out (640 x 480 outside, so about 624 x 420
// inside): arrows, the maze view or the title screen, and the panel with map, tools and bar.
QImage composeWindow(const QImage* scene, const std::map<std::string, QImage>& art) {
  // The size of the window when these pictures were first laid out; every place comes from the
  // game's own layout of a window that size.
  const scurry::ui::WindowLayout layout(624, 420);
  QImage w(layout.width(), layout.height(), QImage::Format_RGB32);
  w.fill(qRgb(192, 192, 192));
  QPainter p(&w);
  p.setPen(Qt::black);
  // A raised button: a black outline, then a white line along the top and left just inside it,
  // then the arrow at the place the layout gives.
  auto button = [&](scurry::Scroll d, const QImage& arrow) {
    const QRect r = layout.scrollButton(d);
    p.fillRect(r, QColor(192, 192, 192));
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.drawImage(layout.arrow(d), arrow);
  };
  button(scurry::Scroll::West, art.at(kArrowLeft.name));
  button(scurry::Scroll::South, art.at(kArrowDown.name));
  button(scurry::Scroll::East, art.at(kArrowRight.name));
  button(scurry::Scroll::North, art.at(kArrowUp.name));
  const QRect view = layout.view();
  if (scene) {
    // Shows the part of the 640 x 640 maze picture that starts 4 cells right and 6 cells down, as
    // large as the view.
    p.drawImage(view.topLeft(), *scene, QRect(20 * 4, 20 * 6, view.width(), view.height()));
  } else {
    p.fillRect(view, Qt::black);
    const char* names[3] = {"Whiskers", "Ada", "Tom"};
    const int levels[3] = {27, 14, 6};
    const int scores[3] = {48210, 20950, 3870};
    const QColor colours[3] = {QColor(196, 196, 196), QColor(255, 255, 0), QColor(0, 255, 0)};
    const scurry::ui::WindowLayout::ScoreColumns columns = layout.scoreColumns();
    // A sample score table. Each number is right-aligned in a fixed-width box that ends at its
    // column's edge, and the level is shown one above the stored value.
    for (int i = 0; i < 3; ++i) {
      const int y = layout.scoreLineTop(i);
      p.setPen(colours[i]);
      p.drawText(QRect(columns.rankRight - 33, y, 33, 16), Qt::AlignRight, QString("%1.").arg(i + 1));
      p.drawText(QPoint(columns.nameLeft, y + 12), names[i]);
      p.drawText(QRect(columns.levelRight - 48, y, 48, 16), Qt::AlignRight, QString::number(levels[i] + 1));
      p.drawText(QRect(columns.scoreRight - 63, y, 63, 16), Qt::AlignRight, QString::number(scores[i]));
    }
    // Button i takes column i of the start sheet; the second button takes the row at y 40 and the
    // others take the top row.
    for (int i = 0; i < 4; ++i)
      p.drawImage(layout.startButton(i).topLeft(), art.at(kStart.name), QRect(40 * i, i == 1 ? 40 : 0, 40, 40));
    p.drawImage(layout.titlePicture(), art.at(kTitle.name));
    p.setPen(QColor(0, 255, 255));
    const QPoint prompt = layout.prompt();
    // The box runs from 0 and is twice prompt.x wide, so the centred text's middle lands on
    // prompt.x.
    p.drawText(QRect(0, prompt.y(), 2 * prompt.x(), 16), Qt::AlignHCenter, "Click on a button to start a game...");
  }
  // the panel
  const QRect frame = layout.panelFrame();
  // White on the left and top and black on the right and bottom make the panel look raised.
  p.setPen(Qt::white);
  p.drawLine(frame.bottomLeft(), frame.topLeft());
  p.drawLine(frame.topLeft(), frame.topRight());
  p.setPen(Qt::black);
  p.drawLine(frame.topRight(), frame.bottomRight());
  p.drawLine(frame.bottomRight(), frame.bottomLeft());
  for (auto [box, text] :
       {std::pair{layout.levelBox(), QString("  Level 7  ")}, {layout.scoreBox(), QString("  12340  ")}}) {
    p.fillRect(box, QColor(128, 128, 128));
    const int centre = layout.panelTextCentre();
    p.setPen(Qt::black);
    // Black text one pixel down and right under white text gives a shadow; both are centred in a
    // 120-wide box around panelTextCentre.
    p.drawText(QRect(centre + 1 - 60, box.top() + 1, 120, 18), Qt::AlignHCenter, text);
    p.setPen(Qt::white);
    p.drawText(QRect(centre - 60, box.top(), 120, 18), Qt::AlignHCenter, text);
  }
  // The whole maze picture, shrunk to 96 x 96, serves as the map, and the tools and bar below are
  // drawn only when there is a scene.
  if (scene)
    p.drawImage(layout.map().topLeft(), scene->scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  // How many icons of each of the eight tools to show; kToolIconX gives each tool's x in the
  // objects strip.
  const int stock[8] = {4, 2, 1, 3, 1, 2, 4, 1};
  for (int i = 0; i < 8 && scene; ++i)
    for (int j = 0; j < stock[i]; ++j)
      p.drawImage(layout.toolIcon(i, j).topLeft(), art.at(kObjects.name), QRect(kToolIconX[i], 0, 20, 20));
  if (scene) {
    const QRect bar = layout.populationBar();
    // The sample bar is black above y 261, magenta down to y 308 and blue below, all in window
    // coordinates.
    p.fillRect(QRect(bar.topLeft(), QPoint(bar.right(), 261)), Qt::black);
    p.fillRect(QRect(QPoint(bar.left(), 261), QPoint(bar.right(), 308)), QColor(255, 0, 255));
    p.fillRect(QRect(QPoint(bar.left(), 308), bar.bottomRight()), QColor(0, 0, 255));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
  }
  return w;
}

// The About dialog's client area (350 x 285) as the game paints it: background, the title with its
// shadow (mask ANDed twice, picture ORed once), the scrolling band and the three lines.
QImage composeAbout(const std::map<std::string, QImage>& art) {
  // The background is 350 x 300; only its top 285 rows, the dialog's client height, are kept.
  QImage d = art.at(kAboutBackground.name).copy(0, 0, 350, 285).convertToFormat(QImage::Format_RGB32);
  const QImage& title = art.at(kAboutTitle.name);
  const QImage& mask = art.at(kAboutTitleMask.name);
  // tx is 118 by integer division.
  const int tx = (350 - 113) / 2, ty = 20;
  // The mask is ANDed at the title and again 4 pixels down and right, darkening both places. The
  // picture is then ORed only at the first place, so the second stays dark as the shadow.
  for (const QPoint at : {QPoint(tx, ty), QPoint(tx + 4, ty + 4)})
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 113; ++x) {
        const QRgb m = mask.pixel(x, y), p = d.pixel(at.x() + x, at.y() + y);
        d.setPixel(at.x() + x, at.y() + y, qRgb(qRed(p) & qRed(m), qGreen(p) & qGreen(m), qBlue(p) & qBlue(m)));
      }
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 113; ++x) {
      const QRgb c = title.pixel(x, y), p = d.pixel(tx + x, ty + y);
      d.setPixel(tx + x, ty + y, qRgb(qRed(p) | qRed(c), qGreen(p) | qGreen(c), qBlue(p) | qBlue(c)));
    }
  QPainter p(&d);
  auto line = [&](int y, const QString& text) {
    p.setPen(Qt::black);
    p.drawText(QRect(1, y + 1, 350, 17), Qt::AlignHCenter, text);
    p.setPen(Qt::white);
    p.drawText(QRect(0, y, 350, 17), Qt::AlignHCenter, text);
  };
  const char* band[5] = {"Rats run, grow up and breed.", "Bombs, gas, poison and more", "keep them down.",
                         "Don't let fifty of them", "overrun the maze!"};
  // The five band lines start at y 77 and step down by 17, ending at 145.
  for (int k = 0; k < 5; ++k) line(77 + 17 * k, band[k]);
  line(285 - 110, "Scurry! version 1.0");
  line(285 - 90, "A rat maze game");
  line(285 - 70, "Free to play and share");
  // Two light boxes for the buttons, each 80 x 24 at y 249: Rules at x 135 and OK at x 235.
  p.fillRect(QRect(175 + 60, 285 - 36, 80, 24), QColor(224, 224, 224));
  p.fillRect(QRect(175 - 40, 285 - 36, 80, 24), QColor(224, 224, 224));
  p.setPen(Qt::black);
  p.drawText(QRect(175 + 60, 285 - 36, 80, 24), Qt::AlignCenter, "OK");
  p.drawText(QRect(175 - 40, 285 - 36, 80, 24), Qt::AlignCenter, "Rules");
  return d;
}

QImage enlarge(const QImage& img, int k) {
  // FastTransformation repeats pixels without smoothing, so each pixel becomes a sharp k x k
  // block.
  return img.scaled(img.width() * k, img.height() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool save(const QImage& img, const fs::path& file) {
  // QImage picks the format from the file's extension; a failed write is reported and gives false.
  if (!img.save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

// ---- the steps of a run

// 1. Every bitmap drawn in full colour, by resource name.
std::map<std::string, QImage> drawBitmaps(const std::vector<Grid>& mazes) {
  // The tunnel and theme tiles come first because the button scenes, the About maze and the
  // objects are drawn from them. The About maze uses seed 7, which fixes its random tiles, and it
  // needs mazes to be non-empty.
  const QImage tunnel = drawTunnel();
  std::array<ThemeTiles, kThemes> themes;
  for (int t = 0; t < kThemes; ++t) themes[static_cast<std::size_t>(t)] = drawTheme(t);
  std::array<QImage, kThemes> buttonScenes;
  for (int t = 0; t < kThemes; ++t)
    buttonScenes[static_cast<std::size_t>(t)] = buttonScene(themes[static_cast<std::size_t>(t)].tiles, tunnel);
  // The About background shows the first maze in the first theme, cave mouths and all.
  const QImage firstMaze = composeBackground(mazes[0], themes[0].tiles, tunnel, 7u);

  std::map<std::string, QImage> bitmaps;
  for (int t = 0; t < kThemes; ++t)
    for (int s = 0; s < kTileSlots; ++s)
      bitmaps[tileName(t, s)] = themes[static_cast<std::size_t>(t)].tiles[static_cast<std::size_t>(s)];
  bitmaps[kTunnelFloor.name] = tunnel;
  bitmaps[kObjects.name] = drawObjects(tunnel);
  bitmaps[kRats.name] = drawRatSheet();
  bitmaps[kBonuses.name] = drawBonuses();
  bitmaps[kExplosion.name] = drawExplosion();
  bitmaps[kStart.name] = drawStartButtons(buttonScenes);
  bitmaps[kTitle.name] = drawTitle();
  bitmaps[kArrowUp.name] = drawArrow(0);
  bitmaps[kArrowDown.name] = drawArrow(1);
  bitmaps[kArrowLeft.name] = drawArrow(2);
  bitmaps[kArrowRight.name] = drawArrow(3);
  bitmaps[kAboutBackground.name] = drawAboutBackground(withMouths(firstMaze, mazes[0], themes[0].tiles[kCaves]));
  // operator[] creates both entries, and drawAboutTitle fills them in place.
  drawAboutTitle(bitmaps[kAboutTitle.name], bitmaps[kAboutTitleMask.name]);
  bitmaps[kWeWin.name] = drawWeWin();
  return bitmaps;
}

// Makes a masked picture black wherever its mask lets the background through.
void blackUnderMask(assetkit::IndexedImage& pic, const assetkit::IndexedImage& mask, int px, int py, int mx, int my,
                    int w, int h) {
  // Where the mask pixel is pure white, the picture pixel becomes index 0, which is black in the
  // shared table. ORing the picture over the ANDed background then leaves the background unchanged
  // there.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto m = mask.palette[mask.at(mx + x, my + y)];
      if (m.r == 255 && m.g == 255 && m.b == 255) pic.at(px + x, py + y) = 0;
    }
}

// 2. The bitmaps in one colour table for all of them, which the 4 x 4 bitmap 104 carries; masked
// pictures black under their masks.
std::map<std::string, assetkit::IndexedImage> inSharedColourTable(const std::map<std::string, QImage>& bitmaps) {
  std::vector<const QImage*> all;
  all.reserve(bitmaps.size());
  for (const auto& [name, img] : bitmaps) all.push_back(&img);
  const auto palette = buildPalette(all);
  assetkit::IndexedImage carrier;
  carrier.width = kPaletteCarrier.width;
  carrier.height = kPaletteCarrier.height;
  carrier.palette = palette;
  // The carrier's sixteen pixels step through indices 10, 25, ..., 235, all within the table's own
  // part.
  for (int i = 0; i < 16; ++i) carrier.pixels.push_back(static_cast<std::uint8_t>(10 + i * 15));

  std::map<std::string, assetkit::IndexedImage> indexed;
  // The blacking below works on table indices, so it runs only after every bitmap has been mapped
  // into the shared table.
  for (const auto& [name, img] : bitmaps) indexed[name] = assetkit::fromQImage(img, palette);
  indexed[kPaletteCarrier.name] = carrier;

  // The rat sheet is its own mask, with pictures in rows 0..79 and masks in rows 80..159. Cave
  // tiles likewise keep the picture over the mask, 20 rows each, while the About title's mask is a
  // separate bitmap.
  blackUnderMask(indexed[kRats.name], indexed[kRats.name], 0, 0, 0, 80, 80, 80);
  for (int t = 0; t < kThemes; ++t) {
    auto& caves = indexed[tileName(t, kCaves)];
    blackUnderMask(caves, caves, 0, 0, 0, 20, 80, 20);
  }
  blackUnderMask(indexed[kAboutTitle.name], indexed[kAboutTitleMask.name], 0, 0, 0, 0, kAboutTitle.width,
                 kAboutTitle.height);
  return indexed;
}

// The bitmaps drawn are exactly those of the list, each at its listed size: the build compiles in
// the listed names and the window draws them at those sizes.
bool matchesTheList(const std::map<std::string, assetkit::IndexedImage>& drawn) {
  // The expected names and sizes are every entry of kBitmaps plus every theme's tiles. Each
  // mismatch in either direction is reported before the result is returned, so one run lists them
  // all.
  std::map<std::string, std::pair<int, int>> listed;
  for (const Bitmap& b : kBitmaps) listed[b.name] = {b.width, b.height};
  for (int t = 0; t < kThemes; ++t)
    for (int s = 0; s < kTileSlots; ++s) listed[tileName(t, s)] = {tileWidth(s), tileHeight(s)};
  bool ok = true;
  for (const auto& [name, size] : listed) {
    const auto it = drawn.find(name);
    if (it == drawn.end()) {
      std::fprintf(stderr, "%s is listed in art_names.h but not drawn\n", name.c_str());
      ok = false;
    } else if (it->second.width != size.first || it->second.height != size.second) {
      std::fprintf(stderr, "%s is drawn at %d x %d but listed at %d x %d\n", name.c_str(), it->second.width,
                   it->second.height, size.first, size.second);
      ok = false;
    }
  }
  for (const auto& [name, img] : drawn)
    if (!listed.count(name)) {
      std::fprintf(stderr, "%s is drawn but not listed in art_names.h\n", name.c_str());
      ok = false;
    }
  return ok;
}

bool writeBitmaps(const std::map<std::string, assetkit::IndexedImage>& indexed, const fs::path& artDir) {
  std::string error;
  for (const auto& [name, img] : indexed)
    if (!assetkit::writeBytes(artDir / (name + ".bmp"), assetkit::encodeBmp8(img), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
  return true;
}

// A cursor or icon, at its listed size.
bool savePng(const Png& png, const QImage& img, const fs::path& dir) {
  // A size other than the listed one is an error rather than something to scale.
  if (img.width() != png.width || img.height() != png.height) {
    std::fprintf(stderr, "%s is drawn at %d x %d but listed at %d x %d\n", png.name, img.width(), img.height(),
                 png.width, png.height);
    return false;
  }
  return save(img, dir / (std::string(png.name) + ".png"));
}

// 3. The cursors and icons, which keep full colour and transparency. `written` receives them, the
// cursors in tool order and then the two icons.
bool writeCursorsAndIcons(const fs::path& artDir, std::vector<QImage>& written) {
  // The bomb cursor uses counter 0 (the tool icon), gas uses frame 0 and the block is intact; the
  // icons are drawn at their listed widths.
  const std::pair<Png, QImage> pictures[] = {{kCursorBomb, drawCursor(bombPicture(0))},
                                             {kCursorGas, drawCursor(gasPicture(0))},
                                             {kCursorNuclear, drawCursor(nuclearPicture())},
                                             {kCursorPoison, drawCursor(poisonPicture())},
                                             {kCursorMale, drawCursor(malePicture())},
                                             {kCursorFemale, drawCursor(femalePicture())},
                                             {kCursorBlock, drawCursor(blockPicture(0))},
                                             {kCursorRat, drawCursor(ratToolPicture())},
                                             {kIcon, drawIcon(kIcon.width)},
                                             {kSmallIcon, drawIcon(kSmallIcon.width)}};
  for (const auto& [png, img] : pictures) {
    if (!savePng(png, img, artDir)) return false;
    written.push_back(img);
  }
  return true;
}

// 4. The sounds, as 16-bit mono WAV files.
bool writeSounds(const fs::path& runDir) {
  std::string error;
  for (const auto& s : synthesiseSounds())
    if (!assetkit::writeBytes(runDir / s.name, assetkit::encodeWav(kSampleRate, 16, 1, s.samples), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
  return true;
}

// 5. Previews, from the pictures as the game will load them (after the colour table): two levels
// of each theme as scenes, close-ups and the window, and one sheet with every picture enlarged.
bool writeLevelPreviews(const std::vector<Grid>& mazes, const std::map<std::string, QImage>& shown,
                        const fs::path& previewDir) {
  for (int t = 0; t < kThemes; ++t) {
    std::array<QImage, kTileSlots> tiles;
    for (int s = 0; s < kTileSlots; ++s) tiles[static_cast<std::size_t>(s)] = shown.at(tileName(t, s));
    // Levels 10t and 10t + 9, counting from 0, so the themes use mazes 0, 9, 10, ..., 39. Files
    // are numbered from 1; for example, maze 9 gives level_10.
    for (int level : {10 * t, 10 * t + 9}) {
      const Grid& g = mazes[static_cast<std::size_t>(level)];
      // The seeds differ per level, so each preview's grass, flowers and objects differ, yet they
      // stay the same from run to run.
      const QImage bg =
          composeBackground(g, tiles, shown.at(kTunnelFloor.name), 100u + static_cast<std::uint32_t>(level));
      const QImage scene =
          composeScene(g, bg, tiles[kCaves], shown.at(kObjects.name), shown.at(kRats.name), shown.at(kBonuses.name),
                       shown.at(kExplosion.name), 5u + static_cast<std::uint32_t>(level));
      const std::string stem = "level_" + std::to_string(level + 1);
      if (!save(scene, previewDir / (stem + ".png"))) return false;
      // A 300 x 240 close-up taken from just inside the frame, enlarged three times.
      if (!save(enlarge(scene.copy(20, 20, 300, 240), 3), previewDir / (stem + "_zoom.png"))) return false;
      // Only the first level of each theme is also shown inside the game window.
      if (level % 10 == 0 && !save(enlarge(composeWindow(&scene, shown), 2), previewDir / (stem + "_window.png")))
        return false;
    }
  }
  return true;
}

bool writeSheetPreviews(const std::map<std::string, QImage>& shown, const std::vector<QImage>& pngs,
                        const fs::path& previewDir) {
  const int k = 4;
  QImage sheet(1400, 2200, QImage::Format_RGB32);
  sheet.fill(qRgb(60, 60, 70));
  int x = 8, y = 8, rowH = 0;
  // Places each picture, enlarged four times, from left to right and starts a new row when the
  // next one would cross the right edge; each row is as tall as its tallest picture.
  auto place = [&](const QImage& img) {
    const QImage big = enlarge(img, k);
    if (x + big.width() > sheet.width()) {
      x = 8;
      y += rowH + 8;
      rowH = 0;
    }
    over(sheet, big.convertToFormat(QImage::Format_ARGB32), x, y);
    x += big.width() + 8;
    rowH = std::max(rowH, big.height());
  };
  // The About background is left off the sheet because it gets its own preview below.
  for (const auto& [name, img] : shown)
    if (name != kAboutBackground.name) place(img);
  for (const QImage& png : pngs) place(png);
  // The sheet is cut just below the last row, but never past its 2200 rows; the && chain stops at
  // the first failed save.
  return save(sheet.copy(0, 0, sheet.width(), std::min(sheet.height(), y + rowH + 8)), previewDir / "sheet.png") &&
         save(enlarge(shown.at(kAboutBackground.name), 2), previewDir / "about_background.png") &&
         save(enlarge(composeWindow(nullptr, shown), 2), previewDir / "title_window.png") &&
         save(enlarge(composeAbout(shown), 2), previewDir / "about_dialog.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: scurry_gen_art MAZES_TXT ART_DIR RUN_DIR PREVIEW_DIR\n");
    return 2;
  }
  // The offscreen platform lets the generator run without a display; it must be set before
  // QGuiApplication is constructed, since that reads it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const fs::path artDir = argv[2], runDir = argv[3], previewDir = argv[4];
  for (const auto& d : {artDir, runDir, previewDir}) fs::create_directories(d);

  const std::vector<Grid> mazes = readMazes(argv[1]);
  // writeLevelPreviews reads mazes up to index 39, so fewer than 40 mazes stop the run.
  if (mazes.size() < 40) {
    std::fprintf(stderr, "%s: expected 40 mazes, found %zu\n", argv[1], mazes.size());
    return 1;
  }

  // Drawing, the shared table, the list check and the writes run in this order, so no bitmap is
  // written unless every one matches the list.
  const std::map<std::string, assetkit::IndexedImage> indexed = inSharedColourTable(drawBitmaps(mazes));
  if (!matchesTheList(indexed) || !writeBitmaps(indexed, artDir)) return 1;
  std::vector<QImage> pngs;
  if (!writeCursorsAndIcons(artDir, pngs) || !writeSounds(runDir)) return 1;

  std::map<std::string, QImage> shown;
  // Previews are built from the indexed bitmaps expanded back to RGB, so they show the pictures as
  // the game will load them.
  for (const auto& [name, img] : indexed) shown[name] = fromIndexed(img);
  return writeLevelPreviews(mazes, shown, previewDir) && writeSheetPreviews(shown, pngs, previewDir) ? 0 : 1;
}
