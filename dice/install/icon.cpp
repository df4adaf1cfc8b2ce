// Tumblewick!'s menu icon: the program's own icon art (a red die behind a white one on green
// baize) drawn for each size. Small sizes put every edge and pip on whole pixels, so they stay
// sharp instead of turning into grey smudges.
#include "tools/icons/icon.h"

#include "assets/pips.h"

#include <QPainter>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A die of `side` pixels at (x, y): shadow edge, face and pips.
void die(QPainter& p, double x, double y, double side, QColor face, QColor shade, QColor pip, int pips, double unit) {
  const double radius = side * 0.18;
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(x + unit, y + unit, side, side), radius, radius);
  p.setBrush(face);
  p.drawRoundedRect(QRectF(x, y, side, side), radius, radius);
  p.setBrush(pip);
  const double r = std::max(side * 0.09, unit * 0.75);
  for (auto [c, row] : dice::art::pipsOf(pips)) {
    double cx = x + side * (0.25 + 0.25 * c), cy = y + side * (0.25 + 0.25 * row);
    if (unit == 1.0) {  // small: a pip is a whole pixel square or a 2 x 2 block
      cx = std::round(cx);
      cy = std::round(cy);
      const double w = side >= 12 ? 2 : 1;
      p.drawRect(QRectF(cx - w / 2, cy - w / 2, w, w));
    } else {
      p.drawEllipse(QPointF(cx, cy), r, r);
    }
  }
}

}  // namespace

QImage drawIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  const double s = size;
  const bool small = size < 48;
  p.setRenderHint(QPainter::Antialiasing, !small);
  const double unit = small ? 1.0 : s / 49.0 * 1.2;  // shadow offset and border width
  const double corner = small ? s * 0.12 : s * 8 / 49;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 100, 0));
  p.drawRoundedRect(QRectF(0, 0, s, s), corner, corner);
  const double border = small ? 1.0 : std::round(s * 2 / 49);
  p.setBrush(QColor(0, 140, 40));
  p.drawRoundedRect(QRectF(border, border, s - 2 * border, s - 2 * border), corner * 0.85, corner * 0.85);
  // Red die behind at the top left, white die in front at the bottom right.
  const double side = small ? std::round(s * 0.56) : s * 27 / 49;
  const double front = small ? s - side - 2 : s * 19 / 49;
  const double back = small ? 2 : s * 3 / 49;
  die(p, back, back, side, QColor(210, 20, 30), QColor(120, 0, 0), QColor(255, 255, 255), 5, unit);
  die(p, front, front, side, QColor(250, 250, 250), QColor(60, 60, 60), QColor(0, 0, 0), 3, unit);
  return img;
}
