// Centring windows on the screen and dialogs over their owners.
#include "platform/placement.h"

#include "platform/wayland.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace platform {

void centreOver(QWidget* dialog, const QWidget* owner) {
  if (!owner) return;
  // The frame geometry includes the window manager's frame, and window() takes the owner's
  // top-level window even when the owner is a child widget. The dialog's current size is what gets
  // centred.
  const QRect f = owner->window()->frameGeometry();
  placeDialog(dialog, owner,
              QPoint(f.left() + (f.width() - dialog->width()) / 2, f.top() + (f.height() - dialog->height()) / 2));
}

void centreOnScreen(QWidget* window) {
  // This falls back to the primary screen, and with no screen at all the window stays where it is.
  // The free area leaves out panels: with an area at x 0 that is 1920 wide, an 800-wide window
  // goes to x 560.
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

}  // namespace platform
