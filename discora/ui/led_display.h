// LedDisplay: a scrolling LED dot-matrix ticker, 16 characters wide.
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace discora {

class LedDisplay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kVisible = 16;                       // characters in view
  static constexpr int kCellColumns = 6;                    // five dot columns and a gap per character
  static constexpr int kStepColumns = 3;                    // a scroll step moves half a character
  static constexpr int kColumns = kVisible * kCellColumns;  // dot columns in view
  static constexpr int kRows = 7;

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
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One dot as it is drawn at its place: where its picture goes, and where in dotPixels_ the
  // picture (premultiplied, on a transparent ground) begins.
  struct Dot {
    int x = 0, y = 0, width = 0, height = 0;
    std::size_t first = 0;
  };
  using Columns = std::array<std::uint8_t, kColumns>;

  QString padded() const;
  static QColor fromBgr(int bgr);
  Columns columnsInView() const;
  // The text, its colours or its place changed: redraws the dot columns that now differ.
  void changed();
  // Brings frame_ up to date with the columns in view; returns the part that changed.
  QRegion compose();
  void prepareDots();
  void drawColumns(int left, int right, const Columns& columns);
  // Draws the dots one by one with a painter: on screens that scale the picture.
  void paintDots(QPainter& p);

  QString caption_;
  int active_ = 0xFF0000;
  int inactive_ = 0x800000;
  int column_ = 0;  // dot column of the text at the left edge
  QTimer timer_;

  // The ticker as it shows, kept between steps so that a step redraws only the columns that
  // changed: each dot drawn once with a painter at its place, then laid onto the frame as the
  // painter would lay it, which is many times faster than drawing every dot again.
  std::vector<Dot> dots_;  // by column, row, then dark (0) or lit (1)
  std::vector<std::uint32_t> dotPixels_;
  std::array<std::pair<int, int>, kColumns> extents_{};  // pixels each column's dots reach, from and to
  bool dotsReady_ = false;
  QImage frame_;
  Columns framed_{};
  bool frameReady_ = false;
};

}  // namespace discora
