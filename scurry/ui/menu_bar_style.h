// The application's style, with the menu bar's overflow arrow read without Qt's image plugins.
#pragma once

#include <QProxyStyle>

namespace scurry::ui {

// Every menu bar makes an overflow button at once, and the stock style reads that button's arrow
// from Qt's resources by letting Qt guess the picture format, which loads every image format
// plugin (and libjpeg) at start. The arrows are the same pictures read as the PNGs they are.
class MenuBarStyle : public QProxyStyle {
 public:
  // Wraps the style the application would have had (the desktop's, or one asked for by -style).
  MenuBarStyle();

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace scurry::ui
