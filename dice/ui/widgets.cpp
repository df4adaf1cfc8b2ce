// The small widgets of the craps windows.
#include "ui/widgets.h"

#include "platform/fonts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include <algorithm>

namespace dice {

// Focus is turned off so that clicking the button never takes the keyboard focus from another
// control. The starting size matches sizeHint(), 73 by 25.
HyperButton::HyperButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setFont(platform::sansFont(13, true));
  resize(73, 25);
}

// hovered_ switches the ink to yellow in paintEvent; update() asks for the repaint that shows it.
void HyperButton::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(e);
}

void HyperButton::leaveEvent(QEvent* e) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(e);
}

// The rectangle is shrunk by one pixel on the right and bottom because a one-pixel pen draws the
// outline on the rectangle's far edges, which would fall outside the widget. While the button is
// down, the plate turns dark green and the text moves one pixel down and right.
void HyperButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor ink = hovered_ ? QColor(255, 255, 0) : QColor(255, 255, 255);
  QRect r = rect().adjusted(0, 0, -1, -1);
  if (isDown()) p.fillRect(r, QColor(0, 100, 0));
  // A white frame with a darker inner line, so it reads as a raised plate on the felt.
  p.setPen(ink);
  p.drawRect(r);
  p.setPen(QColor(0, 90, 0));
  p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
  p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
  p.setPen(ink);
  p.setFont(font());
  // TextShowMnemonic underlines the letter that follows an "&" in the text.
  p.drawText(rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

// The timer is started at 400 ms by each press. Its first timeout lowers the interval to 100 ms,
// so a held arrow clicks at once, again after 400 ms, and then every 100 ms.
SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  repeat_.setSingleShot(false);
  connect(&repeat_, &QTimer::timeout, this, [this] {
    repeat_.setInterval(100);
    fire();
  });
}

// Nothing is emitted while no half is pressed.
void SpinButton::fire() {
  if (pressed_ == Half::Up) emit upClick();
  if (pressed_ == Half::Down) emit downClick();
}

// The bottom half takes the odd row. For a height of 21, half is 10: the up arrow gets rows 0 to 9
// and the down arrow rows 10 to 20. A pressed half swaps its light and dark edges and moves its
// arrow one pixel down and right.
void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int half = height() / 2;
  for (int i = 0; i < 2; ++i) {
    QRect r(0, i * half, width(), i == 0 ? half : height() - half);
    const bool down = pressed_ == (i == 0 ? Half::Up : Half::Down);
    p.fillRect(r, QColor(212, 208, 200));
    p.setPen(down ? QColor(64, 64, 64) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    p.setPen(down ? Qt::white : QColor(64, 64, 64));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QPointF c = QRectF(r).center() + (down ? QPointF(1, 1) : QPointF(0, 0));
    QPainterPath tri;
    if (i == 0) {
      tri.moveTo(c.x() - 4, c.y() + 2);
      tri.lineTo(c.x() + 4, c.y() + 2);
      tri.lineTo(c.x(), c.y() - 2);
    } else {
      tri.moveTo(c.x() - 4, c.y() - 2);
      tri.lineTo(c.x() + 4, c.y() - 2);
      tri.lineTo(c.x(), c.y() + 2);
    }
    p.fillPath(tri, isEnabled() ? Qt::black : Qt::gray);
  }
}

// This split matches the painting: with a height of 21, row 9 presses up and row 10 presses down.
void SpinButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const int upperHalf = height() / 2;  // the rows of the up arrow
  pressed_ = e->position().y() < upperHalf ? Half::Up : Half::Down;
  update();
  fire();
  repeat_.start(400);
}

void SpinButton::mouseReleaseEvent(QMouseEvent*) {
  repeat_.stop();
  pressed_ = Half::None;
  update();
}

// Key presses emit a click directly and never use the repeat timer or pressed_.
void SpinButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Up) {
    emit upClick();
  } else if (e->key() == Qt::Key_Down) {
    emit downClick();
  } else {
    QWidget::keyPressEvent(e);
  }
}

void SpinButton::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  emit entered();
}

// The repeat is stopped here as well, so a half that is held while the focus leaves stops
// clicking.
void SpinButton::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  repeat_.stop();
  pressed_ = Half::None;
  update();
  emit exited();
}

// With the range widened, the spin box's own validation lets an out-of-range number stand while it
// is typed. For example, with lo 5 and hi 500, "900" stays in the text until the focus goes.
ClampSpinBox::ClampSpinBox(int lo, int hi, int step, QWidget* parent) : QSpinBox(parent), lo_(lo), hi_(hi) {
  // The text may hold any number while typing; the bounds are applied afterwards.
  setRange(-99999, 99999);
  setSingleStep(step);
  setValue(lo);
}

// With lo 5 and hi 500, "900" gives 500, "3" gives 5, and "abc" or an empty field gives 5.
int ClampSpinBox::clampedValue() const {
  bool ok = false;
  const int v = cleanText().trimmed().toInt(&ok);
  return ok ? std::clamp(v, lo_, hi_) : lo_;
}

void ClampSpinBox::setClamped(int value) { setValue(std::clamp(value, lo_, hi_)); }

// Steps start from the clamped value: with text "900", hi 500 and step 10, one step up gives 500,
// not 910. The text is then selected so that the next typing replaces it.
void ClampSpinBox::stepBy(int steps) {
  setValue(std::clamp(clampedValue() + steps * singleStep(), lo_, hi_));
  selectAll();
}

// Because the arrows follow the clamped value, the up arrow turns off at hi even while a larger
// number is typed.
QAbstractSpinBox::StepEnabled ClampSpinBox::stepEnabled() const {
  StepEnabled e = StepNone;
  const int v = clampedValue();
  if (v < hi_) e |= StepUpEnabled;
  if (v > lo_) e |= StepDownEnabled;
  return e;
}

// The value is read from the text as typed, before the base handler deals with the focus change,
// and is then written back clamped.
void ClampSpinBox::focusOutEvent(QFocusEvent* e) {
  const int v = clampedValue();
  QSpinBox::focusOutEvent(e);
  setValue(v);
}

}  // namespace dice
