// discora's menu icon: two blue and two red discs crossed on a felt square, as on the board at
// the start of a game. Drawn for each size; below 48 pixels the bevel and shine are left out,
// since a pixel or two of them only muddies the disc.
#include "tools/icons/icon.h"

#include "assets/colours.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

using discora::art::DiscColours;

void disc(QPainter& p, QPointF c, double r, const DiscColours& k, bool detailed) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(k.dark));
  p.drawEllipse(c, r, r);
  QRadialGradient body(c - QPointF(r * 0.35, r * 0.4), r * 1.35, c - QPointF(r * 0.45, r * 0.5));
  body.setColorAt(0, QColor(k.light));
  body.setColorAt(0.45, QColor(k.mid));
  body.setColorAt(1, QColor(k.dark));
  p.setBrush(body);
  const double rim = detailed ? r * 0.08 : r * 0.12;
  p.drawEllipse(c, r - rim, r - rim);
  if (!detailed) return;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 60), r * 0.07));
  p.drawEllipse(c, r * 0.75, r * 0.75);
  p.setPen(Qt::NoPen);
  QRadialGradient shine(c - QPointF(r * 0.38, r * 0.42), r * 0.5);
  shine.setColorAt(0, QColor(255, 255, 255, 210));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  p.drawEllipse(c - QPointF(r * 0.38, r * 0.42), r * 0.5, r * 0.36);
}

}  // namespace

QImage drawIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  const bool detailed = size >= 48;
  // The felt square, its edge on whole pixels so it stays sharp at every size.
  const double edge = size >= 64 ? s / 32 : 1.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(discora::art::kFeltEdge));
  p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.16, s * 0.16);
  QRadialGradient felt(QPointF(s * 0.35, s * 0.3), s);
  felt.setColorAt(0, QColor(discora::art::kFeltLight));
  felt.setColorAt(1, QColor(discora::art::kFeltShade));
  p.setBrush(felt);
  p.drawRoundedRect(QRectF(edge, edge, s - 2 * edge, s - 2 * edge), s * 0.16 - edge, s * 0.16 - edge);
  // The four discs of the opening, each centred in a quarter of the square.
  const double r = s * (detailed ? 0.205 : 0.22);
  const double a = s * 0.3, b = s * 0.7;
  disc(p, QPointF(a, a), r, discora::art::kBlueDisc, detailed);
  disc(p, QPointF(b, a), r, discora::art::kRedDisc, detailed);
  disc(p, QPointF(a, b), r, discora::art::kRedDisc, detailed);
  disc(p, QPointF(b, b), r, discora::art::kBlueDisc, detailed);
  return img;
}
