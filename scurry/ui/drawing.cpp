// The game's drawing. Pictures are 32-bit RGB; sprites combine as on the old paletted screen:
// the mask ANDed in first (black where the sprite covers), then the picture ORed over it.
#include "ui/drawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace scurry::ui {
namespace {

enum class Op { Copy, And, Or };

// Copies, ANDs or ORs a w x h block of src at (sx, sy) onto dst at (dx, dy), clipped to both.
void blit(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy, int w, int h, Op op) {
  // Clipping moves both origins together and shrinks the size: sx = -3, dx = 10, w = 20 become sx
  // = 0, dx = 13, w = 17.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  // After the origins are made non-negative, the block is cut to what fits in both images; if
  // nothing is left, nothing is drawn.
  w = std::min({w, src.width() - sx, dst.width() - dx});
  h = std::min({h, src.height() - sy, dst.height() - dy});
  if (w <= 0 || h <= 0) return;
  // Strides are counted in 32-bit pixels, so both images must use 4 bytes per pixel, as the RGB32
  // pictures from Art do.
  const auto srcStride = src.bytesPerLine() / 4;
  const auto dstStride = dst.bytesPerLine() / 4;
  const QRgb* s = reinterpret_cast<const QRgb*>(src.constBits()) + sy * srcStride + sx;
  QRgb* d = reinterpret_cast<QRgb*>(dst.bits()) + dy * dstStride + dx;
  for (int y = 0; y < h; ++y, s += srcStride, d += dstStride) {
    switch (op) {
      case Op::Copy: std::memcpy(d, s, static_cast<std::size_t>(w) * 4); break;
      case Op::And:
        // The source is ORed with 0xFF000000, so the destination keeps its alpha byte while its
        // colour channels are ANDed: black in the mask clears a pixel and white keeps it.
        for (int i = 0; i < w; ++i) d[i] &= s[i] | 0xFF000000u;
        break;
      case Op::Or:
        // OR adds the sprite's colour into pixels the mask has cleared; where the sprite is black,
        // the background is unchanged.
        for (int i = 0; i < w; ++i) d[i] |= s[i];
        break;
    }
  }
}

void fill(QImage& dst, QRect r, QRgb colour) {
  // The rectangle is cut to the image first, and a rectangle wholly outside it draws nothing.
  r &= dst.rect();
  if (r.isEmpty()) return;
  const auto stride = dst.bytesPerLine() / 4;
  QRgb* d = reinterpret_cast<QRgb*>(dst.bits()) + r.top() * stride + r.left();
  for (int y = 0; y < r.height(); ++y, d += stride) std::fill_n(d, r.width(), colour);
}

// A rectangle as the old drawing call made it: filled, with a one-pixel outline inside its edge.
void outlined(QImage& dst, const QRect& r, QRgb face, QRgb line) {
  // The line colour fills the whole rectangle and the face fills the inside; rectangles one or two
  // pixels across show only the line colour.
  if (r.width() <= 0 || r.height() <= 0) return;
  fill(dst, r, line);
  fill(dst, r.adjusted(1, 1, -1, -1), face);
}

QRgb nearest(const QVector<QRgb>& palette, QRgb want) {
  // With no palette, the requested colour is used as it is, made opaque.
  if (palette.isEmpty()) return want | 0xFF000000u;
  QRgb best = palette.front();
  // The match uses squared RGB distance, and the strict < keeps the earlier palette entry on a
  // tie.
  long bestDistance = -1;
  for (QRgb p : palette) {
    const long dr = qRed(p) - qRed(want), dg = qGreen(p) - qGreen(want), db = qBlue(p) - qBlue(want);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best | 0xFF000000u;
}

bool tunnelAt(const Maze& m, int c, int r) { return m.isTunnel(c, r); }
bool notCave(const Maze& m, int c, int r) { return m.at(c, r) != kCave; }

// Rats are drawn from the view's first column and row up to this many maze pixels further.
constexpr int kRatsDrawnAcross = 460;
constexpr int kRatsDrawnDown = 440;

}  // namespace

void showRegion(QPainter& p, const QImage& picture, const QRegion& region) {
  // Rectangle by rectangle, each under a clip of its own: a rectangle is copied straight across,
  // where under a clip of several rectangles the painter took a few hundred kilobytes of scratch
  // memory every frame, which the heap then kept.
  for (const QRect& r : region) {
    p.setClipRect(r);
    p.drawImage(r.topLeft(), picture, r);
  }
}

QFont gameFont() {
  // Like the old system font: a small bold face, drawn without smoothing like everything else.
  // Unhinted outlines keep the letters evenly spaced at this size.
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(12);
  f.setBold(true);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Each named colour is the palette entry closest to its RGB value; mapTheme is indexed by theme
// 0–3, and scoreRow by which ten levels a high score reached.
Colours::Colours(const QVector<QRgb>& p)
    : black(nearest(p, qRgb(0, 0, 0))),
      white(nearest(p, qRgb(255, 255, 255))),
      gray(nearest(p, qRgb(128, 128, 128))),
      lightGray(nearest(p, qRgb(192, 192, 192))),
      male(nearest(p, qRgb(0, 0, 255))),
      female(nearest(p, qRgb(255, 0, 255))),
      red(nearest(p, qRgb(255, 0, 0))),
      cyan(nearest(p, qRgb(0, 255, 255))),
      mapTheme{nearest(p, qRgb(0, 255, 0)), nearest(p, qRgb(255, 255, 0)), nearest(p, qRgb(255, 255, 255)),
               nearest(p, qRgb(128, 0, 0))},
      scoreRow{nearest(p, qRgb(0, 255, 0)), nearest(p, qRgb(255, 255, 0)), nearest(p, qRgb(196, 196, 196)),
               nearest(p, qRgb(255, 0, 0))} {}

Drawing::Drawing(Art& art, QSize client)
    : art_(art),
      colours_(art.palette),
      layout_(client.width(), client.height()),
      screen_(client, QImage::Format_RGB32),
      mapBase_(96, 96, QImage::Format_RGB32),
      mapFrame_(96, 96, QImage::Format_RGB32) {
  screen_.fill(colours_.lightGray);
  mapBase_.fill(colours_.black);
  mapFrame_.fill(colours_.black);
  font_ = gameFont();
  // The whole screen starts dirty, so the first takeDirty() returns everything.
  dirty_ = screen_.rect();
}

QRegion Drawing::takeDirty() {
  // The accumulated region is handed over and cleared, so each change is reported once.
  QRegion r = dirty_;
  dirty_ = QRegion();
  return r;
}

// ---- rules

int Drawing::cornerPiece(const Maze& m, int c, int r, Quadrant q) {
  constexpr int kLast = kMazeSize - 1;
  // A quadrant that touches the maze border always becomes edge grass; for example, NW does so in
  // column 0 or row 0.
  const bool edge = q == kNW   ? (c == 0 || r == 0)
                    : q == kNE ? (r == 0 || c == kLast)
                    : q == kSW ? (r == kLast || c == 0)
                               : (r == kLast || c == kLast);
  if (edge) return kEdgeGrass;
  // Side neighbours A and B and the diagonal D of the quadrant, with the pieces they lead to.
  struct Rule {
    int ax, ay, bx, by, outer, aEdge, bEdge, inner;
  };
  // Rule fields are the offsets of side neighbours A and B and the pieces they lead to; in SE, A
  // is east and B is south, so an east tunnel gives kEdgeE.
  static constexpr Rule kRules[4] = {
      {0, -1, -1, 0, art::kOuterNW, art::kEdgeN, art::kEdgeW, art::kInnerWN},
      {0, -1, 1, 0, art::kOuterNE, art::kEdgeN, art::kEdgeE, art::kInnerEN},
      {0, 1, -1, 0, art::kOuterSW, art::kEdgeS, art::kEdgeW, art::kInnerWS},
      {1, 0, 0, 1, art::kOuterSE, art::kEdgeE, art::kEdgeS, art::kInnerES},
  };
  const Rule& k = kRules[q];
  // The diagonal is the sum of the two side offsets: for NW, (0,-1) + (-1,0) = (-1,-1).
  const int dx = k.ax + k.bx, dy = k.ay + k.by;
  const std::uint8_t here = m.at(c, r);
  // For a wall, outer needs all three neighbours to be tunnel; otherwise A wins over B, the
  // diagonal alone gives inner, and no tunnel gives no piece.
  if (here == kWall) {
    const bool a = tunnelAt(m, c + k.ax, r + k.ay), b = tunnelAt(m, c + k.bx, r + k.by);
    const bool d = tunnelAt(m, c + dx, r + dy);
    if (a && b && d) return k.outer;
    if (a) return k.aEdge;
    if (b) return k.bEdge;
    if (d) return k.inner;
    return kNoPiece;
  }
  // A cave checks only the two side neighbours, and it gets the inner piece when both are cave.
  if (here == kCave) {
    const bool a = notCave(m, c + k.ax, r + k.ay), b = notCave(m, c + k.bx, r + k.by);
    if (a && b) return k.outer;
    if (a) return k.aEdge;
    if (b) return k.bEdge;
    return k.inner;
  }
  return kNoPiece;
}

bool Drawing::ratHidden(const Maze& m, int x, int y) {
  const int c = x / kCellPixels, r = y / kCellPixels;
  // The probes look toward the half of the cell the centre lies in; with 20-pixel cells and y = 35
  // (row 1, lower half), (35−10)/20+1 = 2 is the row below and (35+10)/20−1 = 1 is its own row.
  return !m.isTunnel(c, r) && !m.isTunnel(c, (y - 10) / kCellPixels + 1) &&
         !m.isTunnel(c, (y + 10) / kCellPixels - 1) && !m.isTunnel((x - 10) / kCellPixels + 1, r) &&
         !m.isTunnel((x + 10) / kCellPixels - 1, r);
}

int Drawing::caveMouthColumn(const Maze& m, int c, int r) {
  // The first tunnel found in the order north, south, west, east picks column 0, 20, 40 or 60 of
  // the cave picture.
  if (m.at(c, r) != kCave) return -1;
  if (m.isTunnel(c, r - 1)) return 0;
  if (m.isTunnel(c, r + 1)) return 20;
  if (m.isTunnel(c - 1, r)) return 40;
  if (m.isTunnel(c + 1, r)) return 60;
  return -1;
}

int Drawing::objectPictureX(const MazeObject& o) {
  switch (o.kind) {
    // The bomb's counter picks a frame 20 pixels apart, clamped to 0–80.
    case kBomb: return std::clamp(20 * o.counter, 0, 80);
    case kNuclear: return 100;
    case kPoison: return 120;
    case kMaleTool: return 160;
    case kFemaleTool: return 180;
    // Counter 1 or below gives 260, counter 2 gives 240, and counter 4 or above gives 200.
    case kBlock: return std::clamp(280 - 20 * o.counter, 200, 260);
    default: return -1;
  }
}

// Adding 4 keeps negative counters in range: -1 gives index 3.
int Drawing::gasPictureX(int counter) { return art::kGasFrameX[((counter % 4) + 4) % 4]; }

bool Drawing::gasShown(const Maze& m, const MazeObject& o) {
  const int c = o.x / kCellPixels, r = o.y / kCellPixels;
  return m.isTunnel(c, r) || m.isTunnel(c - 1, r) || m.isTunnel(c + 1, r) || m.isTunnel(c, r - 1) ||
         m.isTunnel(c, r + 1);
}

std::pair<int, int> Drawing::populationBarRows(int males, int females) {
  // Both counts are clamped to kLosingPopulation, so the bar never overflows; the magenta top
  // follows the total, the blue top follows the males, and integer division rounds each height
  // down.
  const int t = std::min(males + females, kLosingPopulation);
  const int m = std::min(males, kLosingPopulation);
  constexpr int kBottom = WindowLayout::kBarTop + WindowLayout::kBarHeight;
  return {kBottom - WindowLayout::kBarHeight * t / kLosingPopulation,
          kBottom - WindowLayout::kBarHeight * m / kLosingPopulation};
}

// ---- level start

void Drawing::buildBackground(const Maze& maze, int levelIndex, Random& random) {
  // The maze pictures (3 MB) are made with the first level: the title screen does without them.
  if (background_.isNull()) {
    // Both 640 × 640 pictures are made only once, on the first call.
    background_ = QImage(640, 640, QImage::Format_RGB32);
    background_.fill(colours_.black);
    frame_ = QImage(640, 640, QImage::Format_RGB32);
    frame_.fill(colours_.black);
  }
  art_.loadTheme(levelIndex);
  const int theme = (levelIndex % kLevelCount) / 10;

  // Walls keep the theme colour on the map; each cell is 3 × 3 map pixels.
  mapBase_.fill(colours_.mapTheme[theme]);
  // The cave dot is black when levelIndex % 32 is below 24 and white otherwise; index 24 is white,
  // and so is 56.
  const QRgb caveDot = levelIndex % 32 < 24 ? colours_.black : colours_.white;
  for (int r = 0; r < kMazeSize; ++r)
    for (int c = 0; c < kMazeSize; ++c) {
      const std::uint8_t v = maze.at(c, r);
      if (v == kTunnel)
        fill(mapBase_, QRect(3 * c, 3 * r, 3, 3), colours_.lightGray);
      else if (v == kCave)
        mapBase_.setPixel(3 * c + 1, 3 * r + 1, caveDot);
    }

  fill(background_, QRect(20, 20, 600, 600), colours_.gray);
  // Each quadrant is a 10 × 10 piece at its corner of the cell; edge grass picks one of four grass
  // tiles at random.
  auto corners = [&](int c, int r) {
    for (int q = 0; q < 4; ++q) {
      const int x = kCellPixels * c + (q == kNE || q == kSE ? 10 : 0);
      const int y = kCellPixels * r + (q == kSW || q == kSE ? 10 : 0);
      const int piece = cornerPiece(maze, c, r, static_cast<Quadrant>(q));
      if (piece == kEdgeGrass)
        blit(background_, x, y, art_.tile(art::kGrass1 + random.below(4)), 0, 0, 10, 10, Op::Copy);
      else if (piece != kNoPiece)
        blit(background_, x, y, art_.tile(piece), 0, 0, 10, 10, Op::Copy);
    }
  };
  // The random draws happen in this column-by-column order, and the flower draw happens only when
  // its first two tests pass, so changing the loops or tests changes the picture for the same
  // random state.
  for (int c = 0; c < kMazeSize; ++c)
    for (int r = 0; r < kMazeSize; ++r) {
      const bool border = c == 0 || r == 0 || c == kMazeSize - 1 || r == kMazeSize - 1;
      switch (maze.at(c, r)) {
        case kTunnel:
          // Each tunnel cell takes a 20-pixel block from a random horizontal offset in the tunnel
          // floor picture.
          blit(background_, kCellPixels * c, kCellPixels * r, art_.tunnel, random.below(60), 0, 20, 20, Op::Copy);
          break;
        case kWall: {
          blit(background_, kCellPixels * c, kCellPixels * r, art_.tile(art::kGrass1 + random.below(4)), 0, 0, 20, 20,
               Op::Copy);
          bool tunnelNear = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) tunnelNear |= maze.isTunnel(c + dx, r + dy);
          if (!border && !tunnelNear && random.below(6) == 0)
            blit(background_, kCellPixels * c, kCellPixels * r, art_.tile(art::kFlower1 + random.below(4)), 0, 0, 20,
                 20, Op::Copy);
          corners(c, r);
          break;
        }
        case kCave: {
          bool mouth = false;
          for (int d = 0; d < 4; ++d) mouth |= maze.isTunnel(c + kStepX[d], r + kStepY[d]);
          // Cave cells get corner pieces only on the border or when no side neighbour is tunnel;
          // the cave mouths are drawn over the frame each time.
          if (border || !mouth) corners(c, r);
          break;
        }
        default: break;
      }
    }
}

// ---- a frame

void Drawing::copyVisible(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy) {
  const QSize size = layout_.view().size();
  blit(dst, dx, dy, src, sx, sy, size.width(), size.height(), Op::Copy);
}

void Drawing::beginFrame(const GameState& g) {
  viewX_ = kCellPixels * g.view.firstColumn;
  viewY_ = kCellPixels * g.view.firstRow;
  // Only the visible part of frame_ is restored from the background, which erases last frame's
  // sprites there.
  copyVisible(frame_, viewX_, viewY_, background_, viewX_, viewY_);
  toolIcons(g);
}

void Drawing::explosion(int c, int r) {
  blit(frame_, kCellPixels * c, kCellPixels * r, art_.explosion, 0, 0, 20, 20, Op::Copy);
}

void Drawing::radiation(int cx, int cy, int radius) {
  QPainter p(&frame_);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colours_.female));
  p.drawEllipse(QPoint(cx, cy), radius, radius);
}

void Drawing::toolIcons(const GameState& g) {
  for (int i = 0; i < kToolCount; ++i)
    for (int j = 0; j < g.stock[static_cast<std::size_t>(i)] && j < kMaxStock; ++j) {
      const QRect place = layout_.toolIcon(i, j);
      blit(screen_, place.x(), place.y(), art_.objects, art::kToolIconX[i], 0, 20, 20, Op::Copy);
      dirty(place);
    }
}

void Drawing::blankToolIcon(int tool, int place) {
  const QRect r = layout_.toolIcon(tool, place);
  fill(screen_, r, colours_.lightGray);
  dirty(r);
}

void Drawing::blankAllToolIcons() {
  for (int i = 0; i < kToolCount; ++i)
    for (int j = 0; j < kMaxStock; ++j) blankToolIcon(i, j);
}

void Drawing::populationBar(const GameState& g) {
  const RatCount n = countRats(g);
  const auto [magentaTop, blueTop] = populationBarRows(n.males, n.females);
  const QRect bar = layout_.populationBar();
  const int x = bar.x(), width = bar.width(), top = bar.top(), bottom = bar.top() + bar.height();
  // From top to bottom the bar is empty black, then females in magenta, then males in blue, each
  // part outlined in gray.
  outlined(screen_, QRect(x, top, width, magentaTop - top), colours_.black, colours_.gray);
  outlined(screen_, QRect(x, magentaTop, width, blueTop - magentaTop), colours_.female, colours_.gray);
  outlined(screen_, QRect(x, blueTop, width, bottom - blueTop), colours_.male, colours_.gray);
  dirty(bar);
}

void Drawing::finishFrame(const GameState& g) {
  populationBar(g);
  const Maze& maze = g.maze;
  const QRect visible(QPoint(viewX_, viewY_), layout_.view().size());
  // Objects are placed by their top-left corner, so those up to 20 pixels outside the view are
  // still tried; blit clips whatever falls off.
  const QRect near = visible.adjusted(-20, -20, 20, 20);

  for (const MazeObject& o : g.objects) {
    const int px = objectPictureX(o);
    // The drawing order is objects, rats, gas, cave mouths, then popups, and each layer covers the
    // ones before it.
    if (px < 0 || !near.contains(o.x, o.y)) continue;
    blit(frame_, o.x, o.y, art_.objects, px, 0, 20, 20, Op::Copy);
  }

  for (const Rat& rat : g.rats) {
    if (rat.health <= 0) continue;
    if (rat.x < viewX_ || rat.x > viewX_ + kRatsDrawnAcross || rat.y < viewY_ || rat.y > viewY_ + kRatsDrawnDown)
      continue;
    if (ratHidden(maze, rat.x, rat.y)) continue;
    // The band selects a 20-pixel row: young rats use 2, males 0, females 1, and any other sex 3;
    // each row's mask lies 80 pixels below it.
    const int band = rat.age < kAdultAge ? 2 : rat.sex == kMale ? 0 : rat.sex == kFemale ? 1 : 3;
    const int top = 20 * band;
    int sx, sy, w, h;
    // North- and south-facing sprites are 10 × 20, west and east are 20 × 10; each is centred on
    // the rat's position.
    switch (rat.dir) {
      case 3:
        sx = 5;
        sy = top;
        w = 10;
        h = 20;
        break;  // north
      case 1:
        sx = 25;
        sy = top;
        w = 10;
        h = 20;
        break;  // south
      case 0:
        sx = 40;
        sy = top + 5;
        w = 20;
        h = 10;
        break;  // west
      default:
        sx = 60;
        sy = top + 5;
        w = 20;
        h = 10;
        break;  // east
    }
    blit(frame_, rat.x - w / 2, rat.y - h / 2, art_.rats, sx, sy + 80, w, h, Op::And);
    blit(frame_, rat.x - w / 2, rat.y - h / 2, art_.rats, sx, sy, w, h, Op::Or);
  }

  for (const MazeObject& o : g.objects) {
    if (o.kind != kGas || !near.contains(o.x, o.y) || !gasShown(maze, o)) continue;
    blit(frame_, o.x, o.y, art_.objects, gasPictureX(o.counter), 0, 20, 20, Op::Copy);
  }

  const QImage& caves = art_.tile(art::kCaves);
  // Only rows and columns 1–30 within 22 of the view's first cell are tried, so the maze's outer
  // cells never get a cave mouth.
  for (int r = std::max(1, g.view.firstRow); r <= std::min(30, g.view.firstRow + 22); ++r)
    for (int c = std::max(1, g.view.firstColumn); c <= std::min(30, g.view.firstColumn + 22); ++c) {
      const int column = caveMouthColumn(maze, c, r);
      if (column < 0) continue;
      blit(frame_, kCellPixels * c, kCellPixels * r, caves, column, 20, 20, 20, Op::And);
      blit(frame_, kCellPixels * c, kCellPixels * r, caves, column, 0, 20, 20, Op::Or);
    }

  for (const ScorePopup& p : g.popups) {
    // Only kinds 0–5 have pictures; timer % 3 picks one of three 10-pixel frames, centred by the
    // -7 and -5 offsets.
    if (p.kind == kFreeSlot || p.kind < 0 || p.kind > 5) continue;
    blit(frame_, p.x - 7, p.y - 5, art_.bonuses, 15 * p.kind, 10 * (p.timer % 3), 15, 10, Op::Copy);
  }

  const QRect view = layout_.view();
  copyVisible(screen_, view.x(), view.y(), frame_, viewX_, viewY_);
  dirty(view);

  // While the title shows, the map gets neither the view outline nor the rat dots.
  composeMapFrame(g, !g.titleShowing);

  // The boxes are redrawn only when the value has changed since it was last drawn.
  if (g.score != lastScore_) scoreBox(g.score);
  if (g.levelIndex != lastLevel_) levelBox(g.levelIndex);
}

void Drawing::composeMapFrame(const GameState& g, bool showRats) {
  blit(mapFrame_, 0, 0, mapBase_, 0, 0, 96, 96, Op::Copy);
  if (showRats) {
    const MazeView& v = g.view;
    const QRgb edge = theme(g.levelIndex) == 2 ? colours_.red : colours_.white;
    // The view outline is two pixels thick: with firstColumn 5 and columns 22, it runs from x1 =
    // 16 to x2 = 81.
    const int x1 = 3 * v.firstColumn + 1, y1 = 3 * v.firstRow + 1;
    const int x2 = 3 * (v.firstColumn + v.columns), y2 = 3 * (v.firstRow + v.rows);
    fill(mapFrame_, QRect(x1, y1, x2 - x1, 2), edge);
    fill(mapFrame_, QRect(x1, y2 - 2, x2 - x1, 2), edge);
    fill(mapFrame_, QRect(x1, y1, 2, y2 - y1), edge);
    fill(mapFrame_, QRect(x2 - 2, y1, 2, y2 - y1), edge);
    for (const Rat& rat : g.rats) {
      if (rat.health <= 0) continue;
      const QRgb dot = rat.sex == kMale ? colours_.male : rat.sex == kFemale ? colours_.female : colours_.black;
      // Each rat marks its whole cell as a 3 × 3 dot.
      fill(mapFrame_, QRect(3 * (rat.x / kCellPixels), 3 * (rat.y / kCellPixels), 3, 3), dot);
    }
  }
  const QRect map = layout_.map();
  blit(screen_, map.x(), map.y(), mapFrame_, 0, 0, map.width(), map.height(), Op::Copy);
  dirty(map);
}

// ---- panel, buttons, boxes

void Drawing::arrowButton(Scroll dir, bool pressed) {
  const QRect r = layout_.scrollButton(dir);
  QPoint arrow = layout_.arrow(dir);
  // A pressed button gets a gray outline, black top and left edges, and the arrow moved one pixel
  // down and right, so it looks sunken.
  outlined(screen_, r, colours_.lightGray, pressed ? colours_.gray : colours_.black);
  const QRgb shade = pressed ? colours_.black : colours_.white;
  fill(screen_, QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), shade);
  fill(screen_, QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), shade);
  if (pressed) arrow += QPoint(1, 1);
  blit(screen_, arrow.x(), arrow.y(), art_.arrows[static_cast<std::size_t>(dir)], 0, 0, 16, 16, Op::Copy);
  dirty(r);
}

void Drawing::panelFrame() {
  const QRect f = layout_.panelFrame();
  // White on the top and left with black on the right and bottom gives a raised edge;
  // QRect::right() and bottom() are the last pixel inside.
  fill(screen_, QRect(f.left(), f.top(), 1, f.height()), colours_.white);
  fill(screen_, QRect(f.left(), f.top(), f.width(), 1), colours_.white);
  fill(screen_, QRect(f.right(), f.top(), 1, f.height()), colours_.black);
  fill(screen_, QRect(f.left(), f.bottom(), f.width(), 1), colours_.black);
  dirty(f);
}

void Drawing::panelBox(const QRect& box, const QString& text) {
  fill(screen_, box, colours_.gray);
  QPainter p(&screen_);
  p.setFont(font_);
  p.setClipRect(box);
  const QFontMetrics fm(font_);
  // The text is centred on the panel's text centre rather than the box, over a black copy one
  // pixel down and right.
  const int left = layout_.panelTextCentre() - fm.horizontalAdvance(text) / 2;
  p.setPen(QColor(colours_.black));
  p.drawText(left + 1, box.top() + 1 + fm.ascent(), text);
  p.setPen(QColor(colours_.white));
  p.drawText(left, box.top() + fm.ascent(), text);
  dirty(box);
}

void Drawing::scoreBox(std::int32_t score) {
  // The two spaces on each side give the text a margin in its box.
  panelBox(layout_.scoreBox(), QStringLiteral("  %1  ").arg(score));
  lastScore_ = score;
}

void Drawing::levelBox(int levelIndex) {
  panelBox(layout_.levelBox(), QStringLiteral("  Level %1  ").arg(levelIndex + 1));
  lastLevel_ = levelIndex;
}

// ---- title screen and message panel

void Drawing::startButton(int button, bool pressed) {
  const QRect r = layout_.startButton(button);
  // Button i is 40 pixels across at x = 40·i; the pressed picture is the row at y = 40.
  blit(screen_, r.x(), r.y(), art_.start, 40 * button, pressed ? 40 : 0, 40, 40, Op::Copy);
  dirty(r);
}

void Drawing::titleScreen(const HighScoreTable& table) {
  const QRect view = layout_.view();
  fill(screen_, view, colours_.black);
  {
    QPainter p(&screen_);
    p.setFont(font_);
    const QFontMetrics fm(font_);
    const WindowLayout::ScoreColumns columns = layout_.scoreColumns();
    auto right = [&](const QString& s, int atX, int y) { p.drawText(atX - fm.horizontalAdvance(s), y, s); };
    for (int i = 0; i < kHighScores; ++i) {
      const HighScoreEntry& e = table[static_cast<std::size_t>(i)];
      // An entry with no positive score leaves its row blank.
      if (e.score <= 0) continue;
      const int l = e.level;
      // The colour follows the stored level: 0–9, 10–19, 20–29, then 30 and above.
      p.setPen(QColor(colours_.scoreRow[l <= 9 ? 0 : l <= 19 ? 1 : l <= 29 ? 2 : 3]));
      const int y = layout_.scoreLineTop(i) + fm.ascent();
      const std::string_view name = e.nameText();
      right(QStringLiteral("%1.").arg(i + 1), columns.rankRight, y);
      // The stored name is read as Latin-1 bytes.
      p.drawText(columns.nameLeft, y, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      right(QString::number(l + 1), columns.levelRight, y);
      right(QString::number(e.score), columns.scoreRight, y);
    }
    p.setPen(QColor(colours_.cyan));
    const QString prompt = QStringLiteral("Click on a button to start a game...");
    const QPoint at = layout_.prompt();
    p.drawText(at.x() - fm.horizontalAdvance(prompt) / 2, at.y() + fm.ascent(), prompt);
  }
  for (int i = 0; i < 4; ++i) startButton(i, false);
  const QPoint title = layout_.titlePicture();
  blit(screen_, title.x(), title.y(), art_.title, 0, 0, art_.title.width(), art_.title.height(), Op::Copy);
  dirty(view);
}

void Drawing::messagePanel() {
  const QRect shadow = layout_.messageShadow(), face = layout_.messageFace();
  fill(screen_, shadow, colours_.black);
  fill(screen_, face, colours_.white);
  // One pixel past the shadow on the right and at the bottom, as the box has always been marked.
  dirty(face.united(shadow).adjusted(0, 0, 1, 1));
}

void Drawing::messageLine(int line, const QString& text) {
  const QFontMetrics fm(font_);
  // The line is cleared first: the bonus count-up writes over itself.
  const QRect band = layout_.messageLine(line, fm.height());
  fill(screen_, band, colours_.white);
  QPainter p(&screen_);
  p.setFont(font_);
  p.setPen(QColor(colours_.black));
  p.setClipRect(band);
  p.drawText(layout_.messageCentre() - fm.horizontalAdvance(text) / 2, band.top() + fm.ascent(), text);
  dirty(band);
}

void Drawing::repaintWindow(const GameState& g, bool paused) {
  // Everything is redrawn from the game state; the game view is copied from frame_ as it was last
  // composed, not composed again.
  fill(screen_, screen_.rect(), colours_.lightGray);
  for (Scroll d : {Scroll::West, Scroll::South, Scroll::East, Scroll::North}) arrowButton(d, false);
  panelFrame();
  if (g.titleShowing) {
    titleScreen(g.highScores);
  } else {
    copyVisible(screen_, layout_.view().x(), layout_.view().y(), frame_, kCellPixels * g.view.firstColumn,
                kCellPixels * g.view.firstRow);
    composeMapFrame(g, true);
    toolIcons(g);
    populationBar(g);
    // These run whatever the stored values, which also brings lastScore_ and lastLevel_ up to
    // date.
    scoreBox(g.score);
    levelBox(g.levelIndex);
    if (paused) {
      messagePanel();
      messageLine(1, QStringLiteral("Paused"));
    }
  }
  dirty(screen_.rect());
}

}  // namespace scurry::ui
