// The small widgets of the craps windows: the hyper-link button, the spin arrows beside the bet,
// and a spin field that takes any typed number and brings it into range afterwards.
#pragma once

#include <QAbstractButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

namespace dice {

// A flat link-like button: white border and text, yellow while the mouse is over it, a pointing
// hand, and "&" underlining its letter.
class HyperButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit HyperButton(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {73, 25}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  bool hovered_ = false;
};

// Two stacked arrow buttons. A press gives them the focus and clicks at once; held down, the
// arrow repeats after 400 ms and then every 100 ms. Up and Down keys press them while focused.
class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent = nullptr);

 signals:
  void upClick();
  void downClick();
  void entered();  // the focus came in
  void exited();   // the focus went out

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  void fire();
  enum class Half { None, Up, Down };
  Half pressed_ = Half::None;
  QTimer repeat_;
};

// A spin field whose arrows stay within [lo, hi] but whose text accepts any number; the value is
// brought to the nearest bound when the field loses the focus, and by clampedValue() at any time
// (text that is no number counts as lo).
class ClampSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  ClampSpinBox(int lo, int hi, int step, QWidget* parent = nullptr);
  int clampedValue() const;
  void setClamped(int value);
  int lo() const { return lo_; }
  int hi() const { return hi_; }
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  int lo_, hi_;
};

}  // namespace dice
