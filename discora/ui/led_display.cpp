// The LED ticker: text laid out on a 7-row dot matrix, lit dots in the active colour, dark dots in
// the inactive one, scrolling left and wrapping round.
#include "ui/led_display.h"

#include "ui/led_font.h"

#include <QPainter>

namespace discora {

LedDisplay::LedDisplay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&timer_, &QTimer::timeout, this, &LedDisplay::step);
}

QColor LedDisplay::fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void LedDisplay::setActivecolor(int bgr) {
  active_ = bgr;
  update();
}

void LedDisplay::setInactivecolor(int bgr) {
  inactive_ = bgr;
  update();
}

void LedDisplay::setCaption(const QString& text) {
  caption_ = text;
  column_ = 0;
  update();
}

QString LedDisplay::padded() const {
  QString t = caption_;
  if (t.size() < kVisible) t += QString(kVisible - t.size(), QLatin1Char(' '));
  return t;
}

void LedDisplay::startScroll(int period) { timer_.start(std::max(period, 20)); }

void LedDisplay::stopScroll() {
  timer_.stop();
  column_ -= column_ % kCellColumns;
  update();
}

void LedDisplay::step() {
  const int total = static_cast<int>(padded().size()) * kCellColumns;
  column_ = (column_ + kStepColumns) % total;
  update();
}

QString LedDisplay::visibleText() const {
  const QString t = padded();
  const int n = static_cast<int>(t.size());
  const int first = column_ / kCellColumns;
  QString out;
  for (int i = 0; i < kVisible; ++i) out += t[(first + i) % n];
  return out;
}

void LedDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(8, 8, 10));
  const QString t = padded();
  const int n = static_cast<int>(t.size());
  const int columns = kVisible * kCellColumns;
  const double pitchX = width() / static_cast<double>(columns);
  const double pitchY = std::min(pitchX * 1.15, (height() - 4) / 7.0);
  const double top = (height() - pitchY * 7) / 2.0;
  const double dotOn = std::min(pitchX, pitchY) * 0.96;
  const double dotOff = std::min(pitchX, pitchY) * 0.7;
  const QColor lit = fromBgr(active_);
  // Lit dots glow a little brighter than the bare colour, as real LEDs seem to.
  const QColor on(std::min(255, lit.red() + (255 - lit.red()) * 2 / 5 + 30),
                  std::min(255, lit.green() + (255 - lit.green()) * 2 / 5 + 30),
                  std::min(255, lit.blue() + (255 - lit.blue()) * 2 / 5 + 30));
  const QColor off = fromBgr(inactive_).darker(170);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int c = 0; c < columns; ++c) {
    const int textColumn = column_ + c;
    const int ch = (textColumn / kCellColumns) % n;
    const int within = textColumn % kCellColumns;
    std::uint8_t bits = 0;
    if (within < 5) {
      const ushort code = t[ch].unicode();
      if (code >= 32 && code < 127) bits = kLedFont[code - 32][within];
    }
    for (int r = 0; r < 7; ++r) {
      const bool glowing = (bits >> r) & 1;
      const double dot = glowing ? dotOn : dotOff;
      p.setBrush(glowing ? on : off);
      p.drawEllipse(QRectF(c * pitchX + (pitchX - dot) / 2, top + r * pitchY + (pitchY - dot) / 2, dot, dot));
    }
  }
}

}  // namespace discora
