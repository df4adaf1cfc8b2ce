// The application's style, with the menu bar's overflow arrow read without Qt's image plugins.
#include "ui/menu_bar_style.h"

#include "platform/pictures.h"

#include <QApplication>
#include <QStyleOption>

namespace scurry::ui {

// Wraps a fresh style made from the current style's name, so the application keeps its look.
MenuBarStyle::MenuBarStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon MenuBarStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  const bool rightToLeft = (option ? option->direction : QApplication::layoutDirection()) == Qt::RightToLeft;
  // Only the left-to-right overflow arrow is replaced; every other icon, and the mirrored arrow,
  // come from the wrapped style.
  if (icon != SP_ToolBarHorizontalExtensionButton || rightToLeft)
    return QProxyStyle::standardIcon(icon, option, widget);
  QIcon arrow;
  for (int size : {8, 16, 32}) {
    const QImage picture = platform::readPicture(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(size));
    // A size that fails to read is skipped, and each one read becomes its own pixmap.
    if (!picture.isNull()) arrow.addPixmap(QPixmap::fromImage(picture));
  }
  // When no size could be read, the wrapped style's own arrow is used.
  return arrow.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : arrow;
}

}  // namespace scurry::ui
