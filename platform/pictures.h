// Pictures drawn at build time at two sizes: the normal one and a twin at twice the size, for
// high-density screens, where Qt would otherwise scale the normal one up and blur it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <span>

namespace platform {

// Whether the application's screens want 2x pictures (a device pixel ratio above 1).
bool wantsDoubleSize();

// The picture to show from its encoded bytes (PNG, BMP, ...): the double-size twin, marked with
// a device pixel ratio of 2 so it takes the normal picture's place, when wantsDoubleSize();
// otherwise the normal one. A null pixmap when the bytes do not decode.
QPixmap sharpPixmap(std::span<const std::uint8_t> normal, std::span<const std::uint8_t> doubleSize);

// A picture file or resource (":/..."); a .png or .bmp is read by Qt's own reader without loading
// any image format plugin. A null image when it does not decode.
QImage readPicture(const QString& file);

}  // namespace platform
