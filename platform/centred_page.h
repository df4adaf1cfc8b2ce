// A program's fixed layout as a page in the middle of its window, for window managers that make
// every window fill the screen whatever size it asks for.
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

namespace platform {

// The page is a child of `window` with the given size and colour; the window around it turns
// black, and the page stays in its middle whatever size the window is given. Without a window
// manager, or under one that honours the window's size, the page fills the window exactly.
class CentredPage : public QWidget {
  Q_OBJECT
 public:
  CentredPage(QWidget* window, QSize size, QColor colour);

  // A new size for the page (a window that folds part of itself away), kept in the middle.
  void setPageSize(QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void centre();
};

}  // namespace platform
