// featherdash's menu icon: a plump bird dashing across a road between two grass verges, a car
// coming. The verges, the road and its lane marks lie on whole pixels at every size; the bird
// and the car are drawn for each size, simpler below 32 pixels.
#include "tools/icons/icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

QImage drawIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const int s = size;
  const bool small = size < 32;
  const int unit = s / 16;  // one pixel at 16, 16 pixels at 256

  // Grass verges above and below the road.
  const int verge = 3 * unit;
  p.fillRect(QRect(0, 0, s, verge), QColor(0x3c, 0xa0, 0x3c));
  p.fillRect(QRect(0, s - verge, s, verge), QColor(0x3c, 0xa0, 0x3c));
  p.fillRect(QRect(0, verge - unit / 2, s, unit / 2), QColor(0x2a, 0x78, 0x2a));
  p.fillRect(QRect(0, verge, s, s - 2 * verge), QColor(0x50, 0x52, 0x58));
  // Kerbs and the dashed middle line.
  p.fillRect(QRect(0, verge, s, std::max(1, unit / 2)), QColor(0xd8, 0xd8, 0xd8));
  p.fillRect(QRect(0, s - verge - std::max(1, unit / 2), s, std::max(1, unit / 2)), QColor(0xd8, 0xd8, 0xd8));
  for (int x = 0; x < s; x += 4 * unit)
    p.fillRect(QRect(x, s / 2 - unit / 2, 2 * unit, std::max(1, unit)), QColor(0xf0, 0xd0, 0x30));

  p.setRenderHint(QPainter::Antialiasing, !small);
  const double d = s;
  // A red car nosing in from the right, in the lower lane.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xd0, 0x20, 0x20));
  p.drawRoundedRect(QRectF(d * 0.72, d * 0.58, d * 0.40, d * 0.18), d * 0.04, d * 0.04);
  p.setBrush(QColor(0x90, 0xc8, 0xf0));
  p.drawRect(QRectF(d * 0.78, d * 0.61, d * 0.07, d * 0.12));
  p.setBrush(QColor(0x20, 0x20, 0x20));
  p.drawRect(QRectF(d * 0.76, d * 0.76, d * 0.08, d * 0.03));

  // The bird: round yellow body, orange beak and legs, a crest, looking up the road.
  const QColor body(0xf8, 0xd8, 0x40), outline(0x8a, 0x5a, 0x10), beak(0xf0, 0x80, 0x10);
  p.setPen(QPen(beak.darker(120), small ? 1.0 : d * 0.03, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(d * 0.38, d * 0.66), QPointF(d * 0.34, d * 0.76));
  p.drawLine(QPointF(d * 0.48, d * 0.66), QPointF(d * 0.52, d * 0.76));
  p.setPen(QPen(outline, small ? 1.0 : d * 0.025));
  p.setBrush(body);
  p.drawEllipse(QRectF(d * 0.22, d * 0.30, d * 0.42, d * 0.40));
  // wing
  p.setBrush(body.darker(112));
  p.drawEllipse(QRectF(d * 0.28, d * 0.46, d * 0.20, d * 0.14));
  // crest
  QPainterPath crest;
  crest.moveTo(d * 0.42, d * 0.31);
  crest.lineTo(d * 0.44, d * 0.20);
  crest.lineTo(d * 0.49, d * 0.30);
  crest.lineTo(d * 0.54, d * 0.22);
  crest.lineTo(d * 0.55, d * 0.34);
  p.setBrush(QColor(0xe0, 0x40, 0x20));
  p.drawPath(crest);
  // beak and eye
  QPainterPath bill;
  bill.moveTo(d * 0.62, d * 0.40);
  bill.lineTo(d * 0.74, d * 0.45);
  bill.lineTo(d * 0.62, d * 0.50);
  bill.closeSubpath();
  p.setBrush(beak);
  p.drawPath(bill);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  if (small)
    p.drawRect(QRectF(std::round(d * 0.53), std::round(d * 0.38), 1, 1));
  else
    p.drawEllipse(QPointF(d * 0.54, d * 0.41), d * 0.03, d * 0.03);
  return img;
}
