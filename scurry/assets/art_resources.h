// Names of scurry's pictures in the program's resources (made by the build; see art.cmake).
#pragma once

#include <QString>

namespace scurry::art {

// The 21 tile slots of a theme, in slot order (grass, flowers, edges, outer and inner corners, caves).
inline constexpr int kThemeSlots = 21;

// ":/scurry/NAME.bmp" for a bitmap, ":/scurry/NAME.png" for a cursor or icon.
QString bitmapPath(const QString& name);
QString pngPath(const QString& name);

// The resource name of tile `slot` (0..20) of `theme` (0..3), e.g. "BMP_2_NE".
QString themeTileName(int theme, int slot);

}  // namespace scurry::art
