// Bridges from QImage (drawn with QPainter at build time) to the asset encoders.
#pragma once

#include "assetkit.h"

#include <QImage>

namespace assetkit {

RgbImage fromQImage(const QImage& image);

// Maps every pixel to the nearest palette entry (exact matches first).
IndexedImage fromQImage(const QImage& image, const std::array<Rgb, 256>& palette);

}  // namespace assetkit
