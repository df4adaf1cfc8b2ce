// Draws discora's pictures and synthesises its sounds at build time.
//   gen_assets ART_CPP RUN_DIR [PREVIEW_DIR]
// ART_CPP receives every picture as PNG bytes compiled into the program, each also drawn at twice
// its size as NAME@2x for high-density screens; RUN_DIR/fx receives the three WAV files the
// program plays by name.
#include "assetkit/assetkit.h"
#include "assets/art_names.h"
#include "assets/colours.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The cells are drawn in a 41-pixel square; the empty square's groove keeps its right and bottom
// lines at 40.
constexpr int kCell = 41;  // a board cell, in pixels

// 1, or 2 while the double-size twins are drawn. Pictures are drawn in their normal pixel
// coordinates either way: the canvas's device pixel ratio makes the painter draw twice as fine.
int gScale = 1;

// The pixel size is multiplied by gScale and the device pixel ratio is set to match. At scale 2 a
// cell is 82 by 82 pixels, while painters still draw in 0..41.
QImage canvas(int w, int h, QColor fill = Qt::transparent) {
  QImage img(w * gScale, h * gScale, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(gScale);
  img.fill(fill);
  return img;
}

// A canvas's extent in drawing coordinates (its normal size at either scale).
QRect area(const QImage& img) { return QRect(0, 0, img.width() / gScale, img.height() / gScale); }

// Deterministic grain so the felt and the wood do not look flat.
struct Grain {
  // This is an xorshift generator, so a given seed gives the same grain in every build.
  // next(spread) returns a value in [-spread, spread]; for spread 5 it takes s % 11 and subtracts
  // 5, giving -5..5.
  std::uint32_t s = 0x2545F491u;
  int next(int spread) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<int>(s % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
  }
};

// The loop runs over real pixels, so at scale 2 each fine pixel gets its own offset. Pixels that
// are not fully opaque are skipped, and edges and transparent areas stay as drawn. One offset is
// added to all three channels, which changes the brightness but not the hue, and each channel is
// clamped to 0..255.
void addGrain(QImage& img, int spread, std::uint32_t seed) {
  Grain g{seed};
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = line[x];
      if (qAlpha(p) != 255) continue;
      const int d = g.next(spread);
      line[x] =
          qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255), std::clamp(qBlue(p) + d, 0, 255));
    }
  }
}

// PreferAntialias asks for smoothed glyphs even at the small sizes used on the panel.
QFont sans(double pt, bool bold = true, bool italic = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(pt);
  f.setBold(bold);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QFont serif(double pt, bool bold = true, bool italic = false) {
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPointSizeF(pt);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// The empty square: green felt with a dark groove along its edges. Cells overlap by one pixel,
// so the groove on the right and bottom lies under the next cell's left and top.
QImage emptySquare() {
  // The felt is painted in its own scope so that this painter ends before addGrain writes the scan
  // lines directly. The grain goes on before the groove lines, which keeps those lines crisp. The
  // gradient is centred near the upper left, so the light falls from that side.
  QImage img = canvas(kCell, kCell, QColor(0x23, 0x74, 0x42));
  {
    QPainter p(&img);
    QRadialGradient felt(QPointF(14, 12), 40);
    felt.setColorAt(0, QColor(discora::art::kFeltLight));
    felt.setColorAt(1, QColor(discora::art::kFeltShade));
    p.fillRect(area(img), felt);
  }
  addGrain(img, 5, 77);
  QPainter p(&img);
  p.setPen(QColor(discora::art::kFeltEdge));
  p.drawLine(0, 0, kCell - 1, 0);
  p.drawLine(0, 0, 0, kCell - 1);
  p.drawLine(kCell - 1, 0, kCell - 1, kCell - 1);
  p.drawLine(0, kCell - 1, kCell - 1, kCell - 1);
  // The highlight runs only along the top and left inside the groove, one pixel in.
  p.setPen(QColor(0x3a, 0x9a, 0x60, 140));  // a soft highlight inside the groove
  p.drawLine(1, 1, kCell - 2, 1);
  p.drawLine(1, 1, 1, kCell - 2);
  return img;
}

// The layers are painted in this order, each over the one before: shadow, rim, body, bevel ring
// and shine. The shadow sits 2.2 and 2.6 pixels down and right and is 2.5 pixels wider, and it
// fades out between 75% and 100% of its radius. The body is one pixel smaller than the rim, which
// leaves a dark edge. Its gradient has its focal point up and to the left, so the light colour
// sits at the upper left.
void drawDisc(QPainter& p, QPointF c, double r, QColor light, QColor mid, QColor dark) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // shadow on the felt
  QRadialGradient shadow(c + QPointF(2.2, 2.6), r + 2.5);
  shadow.setColorAt(0.75, QColor(0, 0, 0, 120));
  shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.setBrush(shadow);
  p.drawEllipse(c + QPointF(2.2, 2.6), r + 2.5, r + 2.5);
  // rim
  p.setBrush(dark);
  p.drawEllipse(c, r, r);
  // body
  QRadialGradient body(c - QPointF(r * 0.35, r * 0.4), r * 1.35, c - QPointF(r * 0.45, r * 0.5));
  body.setColorAt(0, light);
  body.setColorAt(0.45, mid);
  body.setColorAt(1, dark);
  p.setBrush(body);
  p.drawEllipse(c, r - 1.0, r - 1.0);
  // bevel ring
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
  p.drawEllipse(c, r - 3.5, r - 3.5);
  p.setPen(Qt::NoPen);
  // specular highlight
  QRadialGradient shine(c - QPointF(r * 0.38, r * 0.42), r * 0.5);
  shine.setColorAt(0, QColor(255, 255, 255, 210));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  // The shine is flattened, r*0.5 wide by r*0.36 high; for r = 16 that is 8 by 5.76.
  p.drawEllipse(c - QPointF(r * 0.38, r * 0.42), r * 0.5, r * 0.36);
}

// These QColor values are built once from the shared disc colours.
const QColor kBlueLight(discora::art::kBlueDisc.light), kBlueMid(discora::art::kBlueDisc.mid),
    kBlueDark(discora::art::kBlueDisc.dark);
const QColor kRedLight(discora::art::kRedDisc.light), kRedMid(discora::art::kRedDisc.mid),
    kRedDark(discora::art::kRedDisc.dark);

// A disc with radius 16 centred at (20, 20) spans 4..36 and stays inside the 41-pixel cell.
QImage discSquare(bool blue) {
  QImage img = emptySquare();
  QPainter p(&img);
  drawDisc(p, QPointF(20, 20), 16.0, blue ? kBlueLight : kRedLight, blue ? kBlueMid : kRedMid,
           blue ? kBlueDark : kRedDark);
  return img;
}

// The visible move marker: a small dark hollow pressed into the felt.
QImage markerSquare() {
  QImage img = emptySquare();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF c(20.5, 20.5);
  QRadialGradient hole(c + QPointF(1.5, 1.5), 9);
  hole.setColorAt(0, QColor(0x0c, 0x2e, 0x18));
  hole.setColorAt(0.8, QColor(0x06, 0x1c, 0x0e));
  hole.setColorAt(1, QColor(0x03, 0x12, 0x08));
  p.setBrush(hole);
  p.drawEllipse(c, 8.5, 8.5);
  // lit lower-right lip and shaded upper-left lip make it look sunken
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x6c, 0xc8, 0x8c, 150), 1.2));
  // Arcs are measured in sixteenths of a degree, counter-clockwise from three o'clock. This arc
  // starts at -100°, just past six o'clock, and sweeps 150° to 50°, so it covers the lower right.
  // The next arc runs from 60° to 220°, covering the upper left.
  p.drawArc(QRectF(c.x() - 9, c.y() - 9, 18, 18), -100 * 16, 150 * 16);
  p.setPen(QPen(QColor(0, 0, 0, 150), 1.4));
  p.drawArc(QRectF(c.x() - 9, c.y() - 9, 18, 18), 60 * 16, 160 * 16);
  return img;
}

QImage woodFrame(int w, int h, std::uint32_t seed) {
  QImage img = canvas(w, h, QColor(0x5a, 0x33, 0x1a));
  {
    QPainter p(&img);
    // long grain stripes
    for (int y = 0; y < h; ++y) {
      // The nested sine makes the stripe width drift down the frame; t stays within 0..1. At t = 1
      // a row is (0x5a+26, 0x33+16, 0x1a+8), and at t = 0 it is the base brown.
      const double t = std::sin(y * 0.21 + std::sin(y * 0.037) * 3.0) * 0.5 + 0.5;
      p.setPen(
          QColor(0x5a + static_cast<int>(t * 26), 0x33 + static_cast<int>(t * 16), 0x1a + static_cast<int>(t * 8)));
      p.drawLine(0, y, w, y);
    }
  }
  addGrain(img, 6, seed);
  return img;
}

// This draws width nested outlines, light on the top and left and dark on the bottom and right.
// Passing the colours swapped makes the rectangle look sunken rather than raised.
void bevel(QPainter& p, QRect r, QColor light, QColor dark, int width) {
  for (int i = 0; i < width; ++i) {
    p.setPen(light);
    p.drawLine(r.left() + i, r.top() + i, r.right() - i, r.top() + i);
    p.drawLine(r.left() + i, r.top() + i, r.left() + i, r.bottom() - i);
    p.setPen(dark);
    p.drawLine(r.left() + i, r.bottom() - i, r.right() - i, r.bottom() - i);
    p.drawLine(r.right() - i, r.top() + i, r.right() - i, r.bottom() - i);
  }
}

// Behind the cells: a wooden frame; the cells start 12 pixels in.
QImage boardBackground() {
  // The well spans 10..414. For example, ten 41-pixel cells that overlap by one pixel span 401
  // pixels, so starting at 12 they end at 412, two pixels inside the well on each side.
  const int w = 419, h = 421;
  QImage img = woodFrame(w, h, 11);
  QPainter p(&img);
  bevel(p, area(img), QColor(0xb0, 0x7a, 0x48), QColor(0x2a, 0x14, 0x08), 3);
  // the recess the cells sit in
  const QRect well(10, 10, 405, 405);
  p.fillRect(well, QColor(0x0b, 0x2a, 0x16));
  // The outline is pushed out by one pixel and uses swapped colours, so the recess reads as cut
  // into the wood.
  bevel(p, well.adjusted(-1, -1, 1, 1), QColor(0x2a, 0x14, 0x08), QColor(0xb0, 0x7a, 0x48), 1);
  return img;
}

// Each recess here is placed under a control that the window shows at the position given in its
// comment.
QImage sidePanel() {
  const int w = 91, h = 422;
  QImage img = canvas(w, h, QColor(0x40, 0x40, 0x40));
  {
    QPainter p(&img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(0x4c, 0x4c, 0x50));
    g.setColorAt(0.5, QColor(0x3a, 0x3a, 0x3e));
    g.setColorAt(1, QColor(0x30, 0x30, 0x34));
    p.fillRect(area(img), g);
  }
  addGrain(img, 3, 5);
  QPainter p(&img);
  bevel(p, area(img), QColor(0x70, 0x70, 0x76), QColor(0x18, 0x18, 0x1a), 2);
  p.setRenderHint(QPainter::Antialiasing);
  // recess behind the turn indicator (window 447,24 -> panel 27,19)
  QRectF turnWell(22, 14, 51, 51);
  p.setPen(QPen(QColor(0x16, 0x16, 0x18), 1));
  p.setBrush(QColor(0x22, 0x22, 0x26));
  p.drawRoundedRect(turnWell, 6, 6);
  p.setPen(QColor(0xb8, 0xb8, 0xc0));
  p.setFont(sans(6.5));
  p.drawText(QRectF(0, 65, w, 14), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("TURN"));
  // the score plate behind icons and numbers (window y 86..146)
  QRectF plate(8, 80, 75, 68);
  p.setPen(QPen(QColor(0x16, 0x16, 0x18), 1));
  p.setBrush(QColor(0x40, 0x40, 0x40));
  p.drawRoundedRect(plate, 5, 5);
  // slot around the share bar (window 440..492, 180..408)
  QRectF slot(18, 172, 56, 234);
  p.setBrush(QColor(0x2c, 0x2c, 0x30));
  p.drawRoundedRect(slot, 6, 6);
  p.setPen(QColor(0xb8, 0xb8, 0xc0));
  p.drawText(QRectF(0, 154, w, 14), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("SHARE"));
  return img;
}

// The share bar: red at the top, blue at the bottom, a notch at the middle.
QImage shareBar() {
  const int w = 35, h = 219;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, kRedMid.lighter(115));
  g.setColorAt(0.47, kRedDark);
  g.setColorAt(0.53, kBlueDark);
  g.setColorAt(1, kBlueMid.lighter(115));
  p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1));
  p.setBrush(g);
  // The half-pixel offsets put the one-pixel outline on pixel centres, which keeps it sharp.
  p.drawRoundedRect(QRectF(8.5, 0.5, 18, h - 1), 4, 4);
  QLinearGradient gloss(8, 0, 27, 0);
  gloss.setColorAt(0, QColor(255, 255, 255, 0));
  gloss.setColorAt(0.35, QColor(255, 255, 255, 90));
  gloss.setColorAt(0.6, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(gloss);
  p.drawRoundedRect(QRectF(9.5, 1.5, 16, h - 3), 3, 3);
  p.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 1));
  // Ticks are drawn at each eighth of the height, seven in all. The middle one (i == 4, at y =
  // 109.5 for h = 219) is twice as long and forms the notch.
  for (int i = 1; i < 8; ++i) {
    const double y = h * i / 8.0;
    const double len = i == 4 ? 6 : 3;
    p.drawLine(QPointF(9, y), QPointF(9 + len, y));
    p.drawLine(QPointF(26 - len, y), QPointF(26, y));
  }
  return img;
}

// One share arrow; `right` points right (it stands left of the bar).
QImage arrow(bool right) {
  const int w = 16, h = 13;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The fourth point is set back from the tail, which cuts a notch into the back of the arrow
  // head.
  if (right) {
    path.moveTo(1, 1.5);
    path.lineTo(15, 6.5);
    path.lineTo(1, 11.5);
    path.lineTo(4, 6.5);
  } else {
    path.moveTo(15, 1.5);
    path.lineTo(1, 6.5);
    path.lineTo(15, 11.5);
    path.lineTo(12, 6.5);
  }
  path.closeSubpath();
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0xff, 0xf0, 0x9a));
  g.setColorAt(1, QColor(0xe0, 0xa0, 0x10));
  p.setPen(QPen(QColor(0x30, 0x20, 0x00), 1));
  p.setBrush(g);
  p.drawPath(path);
  return img;
}

// Only AlignHCenter is honoured; any other flags leave the text at the left edge. The baseline is
// placed so the glyphs sit centred vertically in r. The outline is stroked first and the fill
// drawn over it, so only the outer half of the stroke shows: a width of 5 leaves 2.5 pixels.
void outlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& f, QColor fill,
                  QColor outline, double width) {
  QPainterPath path;
  QFontMetricsF fm(f);
  const double tw = fm.horizontalAdvance(text);
  double x = r.left();
  if (flags & Qt::AlignHCenter) x = r.center().x() - tw / 2;
  const double y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
  path.addText(QPointF(x, y), f, text);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

QImage splash() {
  const int w = 399, h = 270;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, h);
  bg.setColorAt(0, QColor(0x1a, 0x5c, 0x34));
  bg.setColorAt(1, QColor(0x0a, 0x2a, 0x16));
  p.fillRect(area(img), bg);
  // a faint board grid in the background
  p.setPen(QColor(255, 255, 255, 18));
  // The lines are spaced every 27 pixels across the whole splash.
  for (int i = 0; i <= w; i += 27) p.drawLine(i, 0, i, h);
  for (int i = 0; i <= h; i += 27) p.drawLine(0, i, w, i);
  // discs scattered along the top
  const struct {
    double x, y, r;
    bool blue;
  } discs[] = {
      {48, 50, 22, true},   {96, 40, 16, false},  {330, 46, 20, false},  {365, 86, 13, true},
      {60, 212, 15, false}, {345, 214, 24, true}, {300, 238, 11, false},
  };
  for (const auto& d : discs)
    drawDisc(p, QPointF(d.x, d.y), d.r, d.blue ? kBlueLight : kRedLight, d.blue ? kBlueMid : kRedMid,
             d.blue ? kBlueDark : kRedDark);
  // Absolute spacing adds 3 pixels between letters, whatever the font size.
  QFont title = serif(46, true);
  title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  outlinedText(p, QRectF(0, 84, w, 70), Qt::AlignHCenter, QStringLiteral("DISCORA"), title, QColor(0xff, 0xe2, 0x7a),
               QColor(0x20, 0x10, 0x00), 5);
  p.setPen(QColor(0xe8, 0xf4, 0xea));
  p.setFont(sans(11, false, true));
  p.drawText(QRectF(0, 150, w, 22), Qt::AlignHCenter, QStringLiteral("Reversi on a ten by ten board"));
  p.setFont(sans(9, true));
  p.setPen(QColor(0xb8, 0xd8, 0xc0));
  p.drawText(QRectF(0, 178, w, 18), Qt::AlignHCenter, QStringLiteral("Version 2.1"));
  p.setFont(sans(8, false));
  p.drawText(QRectF(0, h - 24, w, 16), Qt::AlignHCenter, QStringLiteral("Quillmoor Software"));
  p.setPen(QPen(QColor(0xff, 0xe2, 0x7a), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
  return img;
}

// Two discs whose 15-pixel radii overlap diagonally on a rounded felt tile.
QImage aboutLogo() {
  const int s = 64;
  QImage img = canvas(s, s);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(discora::art::kFeltEdge), 1.5));
  p.setBrush(QColor(0x23, 0x74, 0x42));
  p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), 8, 8);
  drawDisc(p, QPointF(24, 24), 15, kBlueLight, kBlueMid, kBlueDark);
  drawDisc(p, QPointF(40, 40), 15, kRedLight, kRedMid, kRedDark);
  return img;
}

// Four discs on the tile, with each colour on one diagonal.
QImage icon() {
  const int s = 64;
  QImage img = canvas(s, s);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(discora::art::kFeltEdge), 2));
  p.setBrush(QColor(0x23, 0x74, 0x42));
  p.drawRoundedRect(QRectF(2, 2, s - 4, s - 4), 10, 10);
  drawDisc(p, QPointF(22, 22), 13, kBlueLight, kBlueMid, kBlueDark);
  drawDisc(p, QPointF(42, 42), 13, kBlueLight, kBlueMid, kBlueDark);
  drawDisc(p, QPointF(42, 22), 13, kRedLight, kRedMid, kRedDark);
  drawDisc(p, QPointF(22, 42), 13, kRedLight, kRedMid, kRedDark);
  return img;
}

// 150 x 80: "The Winner is" over the colour's name.
QImage winner(bool blue) {
  const int w = 150, h = 80;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, h);
  bg.setColorAt(0, QColor(0x2a, 0x2a, 0x30));
  bg.setColorAt(1, QColor(0x12, 0x12, 0x16));
  p.fillRect(area(img), bg);
  const QColor main = blue ? kBlueMid : kRedMid;
  p.setPen(QPen(QColor(0xff, 0xe2, 0x7a), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 6, 6);
  p.setPen(QColor(0xf0, 0xf0, 0xf0));
  p.setFont(serif(12, true, true));
  p.drawText(QRectF(0, 6, w, 24), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("The Winner is"));
  // The two small discs sit 15 pixels in from each side, on either side of the name.
  drawDisc(p, QPointF(15, 52), 8, blue ? kBlueLight : kRedLight, main, blue ? kBlueDark : kRedDark);
  drawDisc(p, QPointF(w - 15, 52), 8, blue ? kBlueLight : kRedLight, main, blue ? kBlueDark : kRedDark);
  outlinedText(p, QRectF(0, 32, w, 40), Qt::AlignHCenter, blue ? QStringLiteral("BLUE") : QStringLiteral("RED"),
               sans(22, true), main.lighter(140), QColor(0, 0, 0), 3);
  return img;
}

// The image is encoded to memory; at scale 2 the PNG has the doubled pixel size.
QByteArray png(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

// ---- sounds ----

constexpr int kRate = 22050;

// Samples are clamped to [-1, 1] and scaled by 30000, which leaves headroom below the 16-bit limit
// of 32767.
std::vector<std::int32_t> toPcm(const std::vector<double>& s) {
  std::vector<std::int32_t> out;
  out.reserve(s.size());
  for (double v : s) out.push_back(static_cast<std::int32_t>(std::clamp(v, -1.0, 1.0) * 30000));
  return out;
}

// A disc set down on felt: a short knock with a woody body.
std::vector<double> dropSound() {
  const int n = kRate * 160 / 1000;
  std::vector<double> s(static_cast<std::size_t>(n));
  Grain g{99};
  double lp = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double noise = g.next(1000) / 1000.0;
    lp += (noise - lp) * 0.25;
    const double click = lp * std::exp(-t * 180) * 1.6;
    const double body = std::sin(2 * std::numbers::pi * 180 * t) * std::exp(-t * 38) * 0.75 +
                        std::sin(2 * std::numbers::pi * 410 * t) * std::exp(-t * 70) * 0.35;
    const double attack = std::min(1.0, t * kRate / 30.0);
    s[static_cast<std::size_t>(i)] = (click + body) * attack * 0.7;
  }
  return s;
}

// A disc flipping over: a quick chirp, rising for blue and falling for red.
std::vector<double> turnSound(bool rising) {
  const int n = kRate * 190 / 1000;
  std::vector<double> s(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / (n / static_cast<double>(kRate));
    const double f = rising ? 520 + 700 * u : 1100 - 560 * u;
    phase += 2 * std::numbers::pi * f / kRate;
    const double env = std::min(1.0, t * 400) * std::pow(1 - u, 2.2);
    s[static_cast<std::size_t>(i)] =
        (std::sin(phase) * 0.6 + std::sin(2 * phase) * 0.18 + std::sin(3 * phase) * 0.07) * env * 0.8;
  }
  return s;
}

// The samples are written as mono 16-bit PCM at kRate. Any write error is printed and reported as
// false.
bool writeWav(const std::filesystem::path& file, const std::vector<double>& s) {
  const auto pcm = toPcm(s);
  const auto bytes = assetkit::encodeWav(kRate, 16, 1, pcm);
  std::string error;
  if (!assetkit::writeBytes(file, bytes, error)) {
    std::fprintf(stderr, "gen_assets: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Two or three arguments are accepted: the generated source file, the run folder and an optional
// preview folder.
int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: gen_assets ART_CPP RUN_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  // The offscreen platform lets the generator run without a display. It must be set before
  // QGuiApplication is constructed, which text drawing needs.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::map<std::string, QImage> pictures;
  // canvas() reads gScale, so each pass draws every picture at that scale. The map keeps the
  // entries sorted by name, which gives the generated file a stable order. The hidden marker is a
  // copy of the empty square from the same pass.
  for (int scale : {1, 2}) {
    gScale = scale;
    const std::string suffix = scale == 1 ? "" : "@2x";
    const QImage empty = emptySquare();
    const auto named = [&suffix](const char* name) { return std::string(name) + suffix; };
    pictures.insert({
        {named(discora::art::kBoard), boardBackground()},
        {named(discora::art::kPanel), sidePanel()},
        {named(discora::art::kEmpty), empty},
        {named(discora::art::kBlue), discSquare(true)},
        {named(discora::art::kRed), discSquare(false)},
        {named(discora::art::kMarker), markerSquare()},
        {named(discora::art::kHiddenMarker), empty.copy()},
        {named(discora::art::kShareBar), shareBar()},
        {named(discora::art::kArrowLeft), arrow(true)},
        {named(discora::art::kArrowRight), arrow(false)},
        {named(discora::art::kSplash), splash()},
        {named(discora::art::kAboutLogo), aboutLogo()},
        {named(discora::art::kWinBlue), winner(true)},
        {named(discora::art::kWinRed), winner(false)},
        {named(discora::art::kIcon), icon()},
    });
  }

  // The generated file holds one byte array per picture, named a0, a1 and so on in name order. A
  // table kArt pairs each name with its array and size. findArt searches it by name and returns
  // nullptr when no entry matches.
  std::string cpp =
      "// Made by gen_assets at build time: discora's pictures as PNG bytes.\n"
      "#include \"ui/art.h\"\n\n#include <cstring>\n\nnamespace discora {\nnamespace {\n";
  std::string table = "const ArtEntry kArt[] = {\n";
  int n = 0;
  for (const auto& [name, img] : pictures) {
    const QByteArray bytes = png(img);
    // With a preview folder, each picture is also saved there as NAME.png, in both sizes.
    if (argc == 4) img.save(QString::fromLocal8Bit(argv[3]) + "/" + QString::fromStdString(name) + ".png");
    cpp += "const unsigned char a" + std::to_string(n) + "[] = {";
    for (int i = 0; i < bytes.size(); ++i) {
      // A line break is started every 20 bytes.
      if (i % 20 == 0) cpp += "\n";
      cpp += std::to_string(static_cast<unsigned char>(bytes[i])) + ",";
    }
    cpp += "};\n";
    table += "    {\"" + name + "\", a" + std::to_string(n) + ", sizeof a" + std::to_string(n) + "},\n";
    ++n;
  }
  cpp += table +
         "};\n}  // namespace\n\n"
         "const ArtEntry* findArt(const char* name) {\n"
         "  for (const ArtEntry& e : kArt)\n"
         "    if (std::strcmp(e.name, name) == 0) return &e;\n"
         "  return nullptr;\n}\n\n"
         "std::span<const ArtEntry> allArt() { return kArt; }\n\n}  // namespace discora\n";
  {
    // The file is truncated before writing. Checking the stream afterwards catches both a failed
    // open and a failed write, and the run then ends with exit code 1.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << cpp;
    if (!out) {
      std::fprintf(stderr, "gen_assets: cannot write %s\n", argv[1]);
      return 1;
    }
  }

  // Errors from making the folder are ignored here; if the folder is missing, the first writeWav
  // fails.
  const std::filesystem::path fx = std::filesystem::path(argv[2]) / discora::art::kSoundFolder;
  std::error_code ec;
  std::filesystem::create_directories(fx, ec);
  // The writes stop at the first failure, which makes the program return 1.
  if (!writeWav(fx / discora::art::kSoundDrop, dropSound()) ||
      !writeWav(fx / discora::art::kSoundTurnBlue, turnSound(true)) ||
      !writeWav(fx / discora::art::kSoundTurnRed, turnSound(false)))
    return 1;
  return 0;
}
