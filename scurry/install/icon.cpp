// Scurry!'s menu icon: a grey rat running through a corner of a stone maze. The maze is laid on
// an 8 x 8 grid whose blocks are whole pixels at every size (2 at 16, up to 32 at 256), so its
// walls stay sharp; the rat is drawn for each size, simpler below 32 pixels.
#include "tools/icons/icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// 1: wall, 0: tunnel floor. The rat runs along the open middle row.
constexpr const char* kMaze[8] = {
    "11111111", "10001001", "10101101", "10000000", "00000001", "11011011", "10010001", "11111111",
};

void maze(QPainter& p, int size) {
  const int block = size / 8;
  const QColor floor(0xc8, 0xa8, 0x70), floorDark(0xb0, 0x8e, 0x58);
  const QColor wall(0x4a, 0x4e, 0x58), wallLight(0x78, 0x7e, 0x8c), wallDark(0x2c, 0x2e, 0x36);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const QRect r(col * block, row * block, block, block);
      if (kMaze[row][col] == '1') {
        p.fillRect(r, wall);
        if (block >= 4) {  // a lit top edge and a shaded bottom edge make the stones stand up
          const int e = block / 4;
          p.fillRect(QRect(r.left(), r.top(), block, e), wallLight);
          p.fillRect(QRect(r.left(), r.bottom() - e + 1, block, e), wallDark);
        }
      } else {
        p.fillRect(r, floor);
        if (block >= 4) p.fillRect(QRect(r.left(), r.top(), block, block / 8 + 1), floorDark);  // wall shadow
      }
    }
}

void rat(QPainter& p, int size) {
  const double s = size;
  const bool small = size < 32;
  p.setRenderHint(QPainter::Antialiasing, !small);
  const QColor fur(0x8c, 0x8c, 0x94), furDark(0x4c, 0x4c, 0x54), pink(0xf0, 0x9a, 0xa8);
  // The tail, trailing to the left.
  QPainterPath tail;
  tail.moveTo(s * 0.34, s * 0.54);
  tail.cubicTo(s * 0.20, s * 0.64, s * 0.14, s * 0.40, s * 0.02, s * 0.47);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pink.darker(115), small ? 1.0 : s * 0.035, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(tail);
  // Body and head, nose to the right.
  p.setPen(QPen(furDark, small ? 1.0 : s * 0.025));
  p.setBrush(fur);
  p.drawEllipse(QRectF(s * 0.26, s * 0.36, s * 0.50, s * 0.28));
  QPainterPath head;
  head.moveTo(s * 0.66, s * 0.37);
  head.quadTo(s * 0.88, s * 0.39, s * 0.98, s * 0.51);
  head.quadTo(s * 0.86, s * 0.62, s * 0.66, s * 0.62);
  head.closeSubpath();
  p.drawPath(head);
  // Ear, eye, nose and feet.
  p.setBrush(pink);
  p.drawEllipse(QRectF(s * 0.66, s * 0.27, s * 0.14, s * 0.14));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  if (small) {
    p.drawRect(QRectF(std::round(s * 0.82), std::round(s * 0.44), 1, 1));
  } else {
    p.drawEllipse(QPointF(s * 0.83, s * 0.46), s * 0.03, s * 0.03);
    p.setBrush(pink);
    p.drawEllipse(QPointF(s * 0.975, s * 0.51), s * 0.025, s * 0.025);
    p.setBrush(furDark);
    for (double x : {0.34, 0.62}) p.drawEllipse(QRectF(s * x, s * 0.62, s * 0.08, s * 0.05));
  }
}

}  // namespace

QImage drawIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  maze(p, size);
  rat(p, size);
  return img;
}
