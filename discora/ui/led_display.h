// LedDisplay: a scrolling LED dot-matrix ticker, 16 characters wide.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace discora {

class LedDisplay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kVisible = 16;  // characters in view
  static constexpr int kCellColumns = 6;  // five dot columns and a gap per character
  static constexpr int kStepColumns = 3;  // a scroll step moves half a character

  explicit LedDisplay(QWidget* parent = nullptr);

  // Colours as &H00BBGGRR numbers.
  void setActivecolor(int bgr);
  void setInactivecolor(int bgr);
  int activecolor() const { return active_; }
  int inactivecolor() const { return inactive_; }

  QString caption() const { return caption_; }
  void setCaption(const QString& text);  // shows the text from its start

  // Scrolls one half character every `period` milliseconds, so each window of 16 characters
  // stays in view for two periods.
  void startScroll(int period);
  // Stops on the character now at the left edge.
  void stopScroll();
  bool scrolling() const { return timer_.isActive(); }

  // The 16 characters now in view, starting with the one at the left edge.
  QString visibleText() const;

  // Moves by one step, as the scroll timer does (tests).
  void step();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString padded() const;
  static QColor fromBgr(int bgr);

  QString caption_;
  int active_ = 0xFF0000;
  int inactive_ = 0x800000;
  int column_ = 0;  // dot column of the text at the left edge
  QTimer timer_;
};

}  // namespace discora
