// Choosing between a picture and its double-size twin.
#include "platform/pictures.h"

#include <QGuiApplication>

namespace platform {

bool wantsDoubleSize() { return qGuiApp && qGuiApp->devicePixelRatio() > 1.0; }

QPixmap sharpPixmap(std::span<const std::uint8_t> normal, std::span<const std::uint8_t> doubleSize) {
  QPixmap pm;
  if (wantsDoubleSize() && !doubleSize.empty() &&
      pm.loadFromData(doubleSize.data(), static_cast<uint>(doubleSize.size()))) {
    pm.setDevicePixelRatio(2.0);
    return pm;
  }
  pm.loadFromData(normal.data(), static_cast<uint>(normal.size()));
  return pm;
}

}  // namespace platform
