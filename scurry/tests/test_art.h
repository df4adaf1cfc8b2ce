// Pictures made by the tests: every bitmap of the game at its documented size, each place in it
// filled with a colour that tells where a drawn pixel came from. Masked pictures follow the
// art's rule: mask black where the picture covers, white elsewhere; picture black outside.
#pragma once

#include "ui/art.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace scurry::test {

// Colour of tile slot s of theme t.
inline QRgb tileColour(int theme, int slot) { return qRgb(8 * slot + 16, 40 * theme + 30, 200); }
// Colour of the OBJECTS picture at x (one colour per 20-pixel picture).
inline QRgb objectColour(int x) { return qRgb(x / 20 * 12 + 10, 100, 50); }
// Colour of the rat picture of a band (0 ... 3) and facing (0 north, 1 south, 2 west, 3 east).
inline QRgb ratColour(int band, int facing) { return qRgb(100 + 30 * band, 20 + 40 * facing, 7); }
inline QRgb mouthColour(int column) { return qRgb(240, 60 + column, 90); }
inline QRgb startColour(int button, bool pressed) { return qRgb(50 + 40 * button, pressed ? 200 : 100, 33); }
inline QRgb tunnelColour(int x) { return qRgb(3, 3 + x, 160); }
inline constexpr QRgb kExplosionColour = qRgb(250, 200, 10);
inline constexpr QRgb kTitleColour = qRgb(11, 222, 111);

inline QImage filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

inline QImage filled(const art::Bitmap& b, QRgb c) { return filled(b.width, b.height, c); }

// A picture of the bitmap's size whose pixel (x, y) is at(x, y).
template <typename ColourAt>
QImage painted(const art::Bitmap& b, ColourAt at) {
  QImage img(b.width, b.height, QImage::Format_RGB32);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) img.setPixel(x, y, at(x, y));
  return img;
}

inline bool is(const QString& name, const art::Bitmap& b) { return name == QLatin1String(b.name); }

inline QImage testImage(const QString& name) {
  for (int t = 0; t < art::kThemes; ++t)
    for (int s = 0; s < art::kTileSlots; ++s) {
      if (name.toStdString() != art::tileName(t, s)) continue;
      if (s != art::kCaves) return filled(art::tileWidth(s), art::tileHeight(s), tileColour(t, s));
      // Cave mouths: the picture covers the top half of its 20 x 20 place.
      QImage caves = filled(80, 40, qRgb(0, 0, 0));
      for (int col = 0; col < 4; ++col)
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < 20; ++x) {
            const bool covers = y < 10;
            caves.setPixel(20 * col + x, y, covers ? mouthColour(20 * col) : qRgb(0, 0, 0));
            caves.setPixel(20 * col + x, 20 + y, covers ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
          }
      return caves;
    }
  if (is(name, art::kObjects)) return painted(art::kObjects, [](int x, int) { return objectColour(x); });
  if (is(name, art::kRats)) {
    // Each picture covers its documented rectangle; the rest is transparent.
    QImage img = filled(art::kRats, qRgb(0, 0, 0));
    QPainter p(&img);
    p.fillRect(0, 80, 80, 80, Qt::white);
    for (int band = 0; band < 4; ++band) {
      const QRect rects[4] = {QRect(5, 20 * band, 10, 20), QRect(25, 20 * band, 10, 20),
                              QRect(40, 20 * band + 5, 20, 10), QRect(60, 20 * band + 5, 20, 10)};
      for (int f = 0; f < 4; ++f) {
        p.fillRect(rects[f], QColor(ratColour(band, f)));
        p.fillRect(rects[f].translated(0, 80), Qt::black);
      }
    }
    return img;
  }
  if (is(name, art::kBonuses))
    return painted(art::kBonuses, [](int x, int y) { return qRgb(x / 15 * 20 + 5, y / 10 * 50 + 5, 250); });
  if (is(name, art::kExplosion)) return filled(art::kExplosion, kExplosionColour);
  if (is(name, art::kTunnelFloor)) return painted(art::kTunnelFloor, [](int x, int) { return tunnelColour(x); });
  if (is(name, art::kStart)) return painted(art::kStart, [](int x, int y) { return startColour(x / 40, y >= 40); });
  if (is(name, art::kTitle)) return filled(art::kTitle, kTitleColour);
  for (const art::Bitmap& arrow : {art::kArrowUp, art::kArrowDown, art::kArrowLeft, art::kArrowRight})
    if (is(name, arrow)) return filled(arrow, qRgb(0, 0, 128));
  if (is(name, art::kAboutBackground)) return filled(art::kAboutBackground, qRgb(0, 0, 96));
  if (is(name, art::kAboutTitle)) return filled(art::kAboutTitle, qRgb(200, 180, 0));
  if (is(name, art::kAboutTitleMask)) return filled(art::kAboutTitleMask, qRgb(0, 0, 0));
  if (is(name, art::kWeWin)) return filled(art::kWeWin, qRgb(128, 0, 0));
  if (is(name, art::kPaletteCarrier)) {
    QImage img(art::kPaletteCarrier.width, art::kPaletteCarrier.height, QImage::Format_Indexed8);
    QVector<QRgb> table;
    // The twenty fixed colours and a ramp between them.
    const QRgb fixed[20] = {qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
                            qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
                            qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240), qRgb(160, 160, 164),
                            qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
                            qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
    for (int i = 0; i < 10; ++i) table.push_back(fixed[i]);
    for (int i = 10; i < 246; ++i) table.push_back(qRgb(i, 255 - i, (i * 7) % 256));
    for (int i = 10; i < 20; ++i) table.push_back(fixed[i]);
    img.setColorTable(table);
    img.fill(0);
    return img;
  }
  return {};
}

inline ui::ImageSource testImages() {
  return [](const QString& n) { return testImage(n); };
}

}  // namespace scurry::test
