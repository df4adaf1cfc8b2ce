// Dialog placement, widget cursors and the end of a program under Wayland.
#include "platform/wayland.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

int finish(int code) {
  if (!onWayland()) return code;
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();  // what the end of the process would have checked
#endif
  std::_Exit(code);
}

void placeDialog(QWidget* dialog, const QWidget* owner, QPoint topLeft) {
  placeDialog(dialog, owner, topLeft, onWayland());
}

void placeDialog(QWidget* dialog, const QWidget* owner, QPoint topLeft, bool wayland) {
  if (!wayland) {
    dialog->move(topLeft);
    return;
  }
  const QWidget* ownerWindow = owner ? owner->window() : nullptr;
  if (!ownerWindow || !ownerWindow->isVisible() || !ownerWindow->windowHandle()) return;
  // The dialog's own window is made now, so the parent is known when the dialog is first shown.
  // Qt would otherwise make the dialog's siblings, the owner's other children (its central widget,
  // its menu bar), native windows too: surfaces of their own, whose updates reach the compositor
  // as damage in the wrong place.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  dialog->winId();
  if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(ownerWindow->windowHandle());
}

namespace {

// Follows the pointer in and out of one widget and its cursor changes.
class CursorKeeper : public QObject {
 public:
  explicit CursorKeeper(QWidget* widget) : QObject(widget), widget_(widget) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_) return false;
    switch (event->type()) {
      case QEvent::Enter:
        inside_ = true;
        apply();
        break;
      case QEvent::Leave:
        inside_ = false;
        if (QWindow* window = widget_->window()->windowHandle()) window->unsetCursor();
        break;
      case QEvent::CursorChange:
        if (inside_) apply();
        break;
      default: break;
    }
    return false;
  }

 private:
  void apply() {
    if (QWindow* window = widget_->window()->windowHandle()) window->setCursor(widget_->cursor());
  }

  QWidget* widget_;
  bool inside_ = false;
};

}  // namespace

void keepCursor(QWidget* widget) { keepCursor(widget, onWayland()); }

void keepCursor(QWidget* widget, bool wayland) {
  if (!wayland) return;
  widget->installEventFilter(new CursorKeeper(widget));
}

}  // namespace platform
