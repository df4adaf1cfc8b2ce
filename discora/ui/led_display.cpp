// The LED ticker: text laid out on a 7-row dot matrix, lit dots in the active colour, dark dots in
// the inactive one, scrolling left and wrapping round.
#include "ui/led_display.h"

#include "ui/led_font.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace discora {
namespace {

// The colour behind the dots. Both the frame fill and paintDots use it.
const QColor kGround(8, 8, 10);

// Where the dots go in a ticker of a given size, and their colours.
struct Layout {
  // The horizontal pitch splits the width evenly over the 96 dot columns. The vertical pitch is at
  // most 1.15 times that, and no more than seven rows allow within the height less 4 pixels. For
  // 262 by 28: pitchX is about 2.73, pitchY is min(3.14, 3.43) = 3.14, and top is about 3.0.
  double pitchX, pitchY, top, dotOn, dotOff;
  QColor on, off;

  // A lit channel moves two fifths of the way to 255, plus 30, capped at 255. Pure blue (0, 0,
  // 255) becomes (132, 132, 255). The dark colour is darker(170), about 1/1.7 of its brightness.
  Layout(QSize size, QColor lit, QColor dark)
      : pitchX(size.width() / static_cast<double>(LedDisplay::kColumns)),
        pitchY(std::min(pitchX * 1.15, (size.height() - 4) / 7.0)),
        top((size.height() - pitchY * 7) / 2.0),
        dotOn(std::min(pitchX, pitchY) * 0.96),
        dotOff(std::min(pitchX, pitchY) * 0.7),
        // Lit dots glow a little brighter than the bare colour, as real LEDs seem to.
        on(std::min(255, lit.red() + (255 - lit.red()) * 2 / 5 + 30),
           std::min(255, lit.green() + (255 - lit.green()) * 2 / 5 + 30),
           std::min(255, lit.blue() + (255 - lit.blue()) * 2 / 5 + 30)),
        off(dark.darker(170)) {}

  // Centres a dot of diameter d in its pitch cell. Lit dots are 0.96 of the smaller pitch and dark
  // ones 0.7, so a lit dot looks bigger.
  QRectF dot(int column, int row, bool glowing) const {
    const double d = glowing ? dotOn : dotOff;
    return QRectF(column * pitchX + (pitchX - d) / 2, top + row * pitchY + (pitchY - d) / 2, d, d);
  }
};

// x * a / 255 on each channel, rounded as the painter rounds when it blends.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
  // Red and blue are worked on together in the 0x00ff00ff lanes, then alpha and green after a
  // shift. The (t + t>>8 + 0x80) >> 8 step divides by 255 with rounding. For 255 times 255: 65025
  // + 254 + 128 = 65407, and 65407 >> 8 = 255.
  std::uint32_t t = (x & 0xff00ffu) * a;
  t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  t &= 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
  x &= 0xff00ff00u;
  return x | t;
}

}  // namespace

LedDisplay::LedDisplay(QWidget* parent) : QWidget(parent) {
  // Opaque painting is possible because every paint covers its whole region, from frame_ or from
  // paintDots.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&timer_, &QTimer::timeout, this, &LedDisplay::step);
}

// The low byte is red and the third byte is blue. So the default 0xFF0000 is pure blue, and 255 is
// pure red.
QColor LedDisplay::fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void LedDisplay::setActivecolor(int bgr) {
  active_ = bgr;
  // The dot pictures have the colours baked in, so they are rebuilt at the next compose.
  dotsReady_ = false;
  changed();
}

void LedDisplay::setInactivecolor(int bgr) {
  inactive_ = bgr;
  dotsReady_ = false;
  changed();
}

void LedDisplay::setCaption(const QString& text) {
  caption_ = text;
  // A new caption always starts at its first character, whatever the scroll position was.
  column_ = 0;
  changed();
}

QString LedDisplay::padded() const {
  QString t = caption_;
  // Pads to 16 characters so the view is always full. For example, "   GAME OVER!" (13 characters)
  // gains 3 spaces.
  if (t.size() < kVisible) t += QString(kVisible - t.size(), QLatin1Char(' '));
  return t;
}

// Periods below 20 ms are raised to 20.
void LedDisplay::startScroll(int period) { timer_.start(std::max(period, 20)); }

void LedDisplay::stopScroll() {
  timer_.stop();
  // Rounds down to a character boundary. For example, column 45 becomes 42, the start of character
  // 7.
  column_ -= column_ % kCellColumns;
  changed();
}

void LedDisplay::step() {
  // One pass of the text is its characters times 6 columns. With 16 characters that is 96, and a
  // step from 93 wraps to 0.
  const int total = static_cast<int>(padded().size()) * kCellColumns;
  column_ = (column_ + kStepColumns) % total;
  changed();
}

QString LedDisplay::visibleText() const {
  const QString t = padded();
  const int n = static_cast<int>(t.size());
  // The half-character offset is dropped, so after a single 3-column step the text still reads
  // from the same character.
  const int first = column_ / kCellColumns;
  QString out;
  for (int i = 0; i < kVisible; ++i) out += t[(first + i) % n];
  return out;
}

LedDisplay::Columns LedDisplay::columnsInView() const {
  const QString t = padded();
  const int n = static_cast<int>(t.size());
  Columns columns{};
  for (int c = 0; c < kColumns; ++c) {
    const int textColumn = column_ + c;
    const int within = textColumn % kCellColumns;
    // Within each 6-column cell, the sixth column is the gap and stays dark.
    if (within >= 5) continue;
    const ushort code = t[(textColumn / kCellColumns) % n].unicode();
    // The font covers codes 32 to 126 only. Any other character shows as dark dots. Bit r of a
    // column byte lights row r.
    if (code >= 32 && code < 127) columns[static_cast<std::size_t>(c)] = kLedFont[code - 32][within];
  }
  return columns;
}

void LedDisplay::changed() {
  // Scaled screens get the dots drawn one by one, whole.
  if (devicePixelRatioF() != 1.0 || !isVisible()) {
    frameReady_ = false;
    update();
    return;
  }
  const QRegion dirty = compose();
  if (!dirty.isEmpty()) update(dirty);
}

void LedDisplay::resizeEvent(QResizeEvent* event) {
  // Dot positions and frame size both depend on the widget size, so both are rebuilt.
  dotsReady_ = false;
  frameReady_ = false;
  QWidget::resizeEvent(event);
}

void LedDisplay::prepareDots() {
  const Layout layout(size(), fromBgr(active_), fromBgr(inactive_));
  // Two pictures per dot, dark first then lit, at index (column*7+row)*2+lit. drawColumns relies
  // on this order.
  dots_.clear();
  dotPixels_.clear();
  extents_.fill({0, 0});
  for (int c = 0; c < kColumns; ++c) {
    auto& [left, right] = extents_[static_cast<std::size_t>(c)];
    // The column's extent starts empty and grows to cover its dots, clipped to the widget's width.
    left = width();
    right = 0;
    for (int r = 0; r < kRows; ++r)
      for (int glowing = 0; glowing < 2; ++glowing) {
        const QRectF rect = layout.dot(c, r, glowing);
        // A pixel of margin all round: the edge of a dot may just touch the next pixel.
        Dot d;
        // Floor less one and ceil plus one. For example, a dot from 3.2 to 5.8 gets x = 2 and
        // width 7 - 2 = 5.
        d.x = static_cast<int>(std::floor(rect.left())) - 1;
        d.y = static_cast<int>(std::floor(rect.top())) - 1;
        d.width = static_cast<int>(std::ceil(rect.right())) + 1 - d.x;
        d.height = static_cast<int>(std::ceil(rect.bottom())) + 1 - d.y;
        QImage picture(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
          // The painter lives in its own scope so it ends, and finishes drawing, before the
          // scanlines are read.
          QPainter p(&picture);
          p.setRenderHint(QPainter::Antialiasing);
          p.setPen(Qt::NoPen);
          p.setBrush(glowing ? layout.on : layout.off);
          p.drawEllipse(rect.translated(-d.x, -d.y));
        }
        d.first = dotPixels_.size();
        for (int y = 0; y < d.height; ++y) {
          const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
          dotPixels_.insert(dotPixels_.end(), line, line + d.width);
        }
        left = std::min(left, std::max(0, d.x));
        right = std::max(right, std::min(width(), d.x + d.width));
        dots_.push_back(d);
      }
  }
  dotsReady_ = true;
  frameReady_ = false;
}

void LedDisplay::drawColumns(int left, int right, const Columns& columns) {
  // The ground, then every dot that reaches into the strip, in the order a whole paint draws
  // them, so pixels that two dots share blend as they would there.
  const auto ground = kGround.rgb();
  // Only columns left to right are cleared, over the full height, so the rest of the frame is left
  // as it is.
  for (int y = 0; y < frame_.height(); ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(frame_.scanLine(y));
    std::fill(line + left, line + right, ground);
  }
  for (int c = 0; c < kColumns; ++c) {
    const auto [from, to] = extents_[static_cast<std::size_t>(c)];
    // Columns whose dots reach outside the strip are skipped. Neighbours that overlap it are drawn
    // again, so shared edge pixels come out the same as in a full redraw.
    if (to <= left || from >= right) continue;
    for (int r = 0; r < kRows; ++r) {
      const bool glowing = (columns[static_cast<std::size_t>(c)] >> r) & 1;
      const Dot& d = dots_[static_cast<std::size_t>((c * kRows + r) * 2 + (glowing ? 1 : 0))];
      const int x0 = std::max(left, d.x), x1 = std::min(right, d.x + d.width);
      const int y0 = std::max(0, d.y), y1 = std::min(frame_.height(), d.y + d.height);
      for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(frame_.scanLine(y));
        const std::uint32_t* src = dotPixels_.data() + d.first + static_cast<std::size_t>((y - d.y) * d.width);
        for (int x = x0; x < x1; ++x) {
          // A dot's pixel over the frame, as the painter lays a colour over what is there.
          const std::uint32_t s = src[x - d.x];
          const std::uint32_t alpha = s >> 24;
          // This is premultiplied source-over. An opaque pixel replaces the frame, a transparent
          // one leaves it, and anything else adds the source to the frame scaled by 255 minus
          // alpha.
          if (alpha == 255)
            line[x] = s;
          else if (alpha != 0)
            line[x] = s + byteMul(line[x], 255 - alpha);
        }
      }
    }
  }
}

QRegion LedDisplay::compose() {
  if (!dotsReady_) prepareDots();
  const Columns columns = columnsInView();
  // On the first compose, or after the size changes, the whole frame is drawn and the whole rect
  // is reported.
  if (!frameReady_ || frame_.size() != size()) {
    frame_ = QImage(size(), QImage::Format_RGB32);
    drawColumns(0, width(), columns);
    framed_ = columns;
    frameReady_ = true;
    return QRegion(rect());
  }
  // The pixel strips of the columns that changed, joined where they meet.
  QRegion dirty;
  int left = -1, right = -1;
  for (int c = 0; c < kColumns; ++c) {
    if (columns[static_cast<std::size_t>(c)] == framed_[static_cast<std::size_t>(c)]) continue;
    const auto [from, to] = extents_[static_cast<std::size_t>(c)];
    // A changed column whose pixels reach into the current run extends it. For example, extents
    // 8–12 and 11–15 make one strip, 8–15.
    if (left >= 0 && from <= right) {
      right = std::max(right, to);
      continue;
    }
    if (left >= 0) {
      drawColumns(left, right, columns);
      dirty += QRect(left, 0, right - left, height());
    }
    left = from;
    right = to;
  }
  if (left >= 0) {
    drawColumns(left, right, columns);
    dirty += QRect(left, 0, right - left, height());
  }
  // Remembers what the frame now shows. The next compose compares against this.
  framed_ = columns;
  return dirty;
}

void LedDisplay::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // On scaled screens, drawing with a painter avoids stretching a frame built at
  // device-independent size.
  if (devicePixelRatioF() != 1.0) {
    paintDots(p);
    return;
  }
  if (!frameReady_ || !dotsReady_ || frame_.size() != size()) compose();
  // Only the exposed rect is copied from the frame.
  p.drawImage(event->rect(), frame_, event->rect());
}

void LedDisplay::paintDots(QPainter& p) {
  p.fillRect(rect(), kGround);
  const Layout layout(size(), fromBgr(active_), fromBgr(inactive_));
  const Columns columns = columnsInView();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Draws all 96 × 7 = 672 dots each time, with no frame and no caching.
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      const bool glowing = (columns[static_cast<std::size_t>(c)] >> r) & 1;
      p.setBrush(glowing ? layout.on : layout.off);
      p.drawEllipse(layout.dot(c, r, glowing));
    }
}

}  // namespace discora
