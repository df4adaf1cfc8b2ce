// The fixed layout kept in the middle of a window larger than it.
#include "centred_page.h"

#include <QEvent>
#include <QPalette>

namespace platform {

// The window is filled black and the page with `colour`, so any margin around the page shows
// black. Watching the window's events keeps the page centred, and the first centre() places it for
// the window's present size.
CentredPage::CentredPage(QWidget* window, QSize size, QColor colour) : QWidget(window) {
  window->setAutoFillBackground(true);
  QPalette surround = window->palette();
  surround.setColor(QPalette::Window, Qt::black);
  window->setPalette(surround);
  setAutoFillBackground(true);
  QPalette page = palette();
  page.setColor(QPalette::Window, colour);
  setPalette(page);
  setFixedSize(size);
  window->installEventFilter(this);
  centre();
}

void CentredPage::setPageSize(QSize size) {
  setFixedSize(size);
  centre();
}

bool CentredPage::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the parent matter, and the event is passed on rather than consumed.
  if (watched == parentWidget() && event->type() == QEvent::Resize) centre();
  return QWidget::eventFilter(watched, event);
}

void CentredPage::centre() {
  const QWidget* window = parentWidget();
  // A window smaller than the page gives negative offsets: a window 600 wide with a page 640 wide
  // puts x at -20, cutting 20 pixels from each edge.
  move((window->width() - width()) / 2, (window->height() - height()) / 2);
}

}  // namespace platform
