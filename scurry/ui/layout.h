// Where everything sits in the game window's client area of W x H pixels: the maze view framed by
// its four scroll buttons, the title screen and the message panel drawn in the view, and the panel
// on the right with the level and score boxes, the overview map, the tool rows and the population
// bar; and the zones in which a press of the mouse acts. The drawing places everything here and
// the mouse reads its presses here. Rectangles are Qt's, right and bottom edges included; every
// division truncates toward zero, as the game's rules have it.
#pragma once

#include "core/level.h"

#include <QPoint>
#include <QRect>

namespace scurry::ui {

class WindowLayout {
 public:
  // The client area that shows a view of 23 x 19 cells exactly.
  static constexpr int kClientWidth = 638;
  static constexpr int kClientHeight = 426;
  // The population bar's rows, the same in a window of any size.
  static constexpr int kBarTop = 168;
  static constexpr int kBarHeight = 232;

  WindowLayout(int width, int height) : w_(width), h_(height) {}

  int width() const { return w_; }
  int height() const { return h_; }

  // ---- the maze view and its scroll buttons

  QRect view() const { return QRect(23, 23, w_ - 178, h_ - 46); }
  // The cells the view shows, a part-shown one on the right and at the bottom counted in.
  int viewColumns() const { return (w_ - 159) / kCellPixels; }
  int viewRows() const { return (h_ - 27) / kCellPixels; }

  QRect scrollButton(Scroll d) const {
    switch (d) {
      case Scroll::West: return upTo(0, 23, 23, h_ - 23);
      case Scroll::South: return upTo(23, h_ - 23, w_ - 155, h_);
      case Scroll::East: return upTo(w_ - 155, 23, w_ - 132, h_ - 23);
      case Scroll::North: return upTo(23, 0, w_ - 155, 23);
    }
    return {};
  }

  // The top-left corner of a raised button's arrow picture.
  QPoint arrow(Scroll d) const {
    switch (d) {
      case Scroll::West: return QPoint(2, (h_ - 40) / 2 + 12);
      case Scroll::South: return QPoint((w_ - 172) / 2 + 12, h_ - 21);
      case Scroll::East: return QPoint(w_ - 153, (h_ - 40) / 2 + 12);
      case Scroll::North: return QPoint((w_ - 172) / 2 + 12, 2);
    }
    return {};
  }

  // Where a press scrolls: a few pixels past the button on every side, so that neighbouring zones
  // overlap and the mouse tries them in the order west, north, east, south.
  QRect scrollZone(Scroll d) const {
    switch (d) {
      case Scroll::West: return QRect(QPoint(0, 20), QPoint(23, h_ - 20));
      case Scroll::South: return QRect(QPoint(20, h_ - 23), QPoint(w_ - 152, h_));
      case Scroll::East: return QRect(QPoint(w_ - 155, 20), QPoint(w_ - 132, h_ - 20));
      case Scroll::North: return QRect(QPoint(20, 0), QPoint(w_ - 152, 23));
    }
    return {};
  }
  bool inScrollZone(Scroll d, int x, int y) const { return within(scrollZone(d), x, y); }

  // The cell under a press in the view, counted from the view's first column and row.
  QPoint viewCellAt(int x, int y) const { return QPoint((x - 23) / kCellPixels, (y - 23) / kCellPixels); }

  // ---- the title screen, in the view

  QRect startButton(int button) const { return QRect((w_ - 132) / 2 + 64 * button - 116, h_ - 73, 40, 40); }
  QPoint titlePicture() const { return QPoint((w_ - 132) / 2 - 98, 33); }
  // The top of high-score line i (0 ... 9), and where its columns end or begin.
  int scoreLineTop(int i) const { return 80 + (h_ - 196) * i / 10; }
  struct ScoreColumns {
    int rankRight, nameLeft, levelRight, scoreRight;
  };
  ScoreColumns scoreColumns() const {
    const int x = (w_ - 178) / 2;
    return {x - 127, x - 97, x + 108, x + 173};
  }
  // The prompt under the table: the x it is centred on and the top of its line.
  QPoint prompt() const { return QPoint((w_ - 178) / 2 + 23, h_ - 100); }

  // ---- the message panel, in the view

  // A white face over a black shadow 4 pixels right and down.
  QRect messageFace() const { return upTo(cx() - 77, cy() - 37, cx() + 123, cy() + 83); }
  QRect messageShadow() const { return upTo(cx() - 73, cy() - 33, cx() + 127, cy() + 87); }
  // The band of line 0, 1 or 2 for text `textHeight` pixels high, cleared before each line.
  QRect messageLine(int line, int textHeight) const { return QRect(cx() - 76, cy() - 17 + 30 * line, 198, textHeight); }
  // The x the lines are centred on.
  int messageCentre() const { return cx() + 23; }

  // ---- the panel

  // White along its left and top edges, black along its right and bottom edges.
  QRect panelFrame() const { return QRect(QPoint(w_ - 129, 3), QPoint(w_ - 4, h_ - 4)); }
  QRect levelBox() const { return panelBox(6); }
  QRect scoreBox() const { return panelBox(28); }
  // The x the boxes' texts are centred on; their black copy lies one pixel right and down.
  int panelTextCentre() const { return w_ - 66; }
  QRect map() const { return QRect(w_ - 114, 60, 96, 96); }
  // Icon `place` (0 ... 3) of tool row `tool` (0 ... 7).
  QRect toolIcon(int tool, int place) const { return QRect(w_ - 124 + 22 * place, 170 + 29 * tool, 20, 20); }
  QRect populationBar() const { return QRect(w_ - 30, kBarTop, 20, kBarHeight); }

  // Where a press picks a tool, and the row it picks.
  bool inToolRows(int x, int y) const { return w_ - 132 < x && x < w_ - 36 && y >= 168; }
  static int toolRowAt(int y) { return (8 * y - 1280) / 232; }
  // Right of the scroll buttons, a press off the tool rows falls on the map; the cell it names.
  bool inMapZone(int x) const { return x > w_ - 132; }
  QPoint mapCellAt(int x, int y) const { return QPoint((x - w_ + 114) / 3, (y - 60) / 3); }

 private:
  // The rectangle from (x1, y1) up to, but not including, (x2, y2).
  static QRect upTo(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }
  // Edges included; an empty zone holds nothing.
  static bool within(const QRect& r, int x, int y) {
    return r.left() <= x && x <= r.right() && r.top() <= y && y <= r.bottom();
  }
  QRect panelBox(int top) const { return upTo(w_ - 128, top, w_ - 4, top + 20); }
  // The middle of the view's size, from which the message panel is laid out.
  int cx() const { return (w_ - 178) / 2; }
  int cy() const { return (h_ - 46) / 2; }

  int w_, h_;
};

}  // namespace scurry::ui
