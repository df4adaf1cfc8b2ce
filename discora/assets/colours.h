// The colours of discora's discs and felt: the one place the board's pictures and the menu icons
// take them from.
#pragma once

#include <QColor>

namespace discora::art {

// A disc is its rim (dark), a body shading from light to mid to dark, and a shine.
struct DiscColours {
  QRgb light, mid, dark;
};
inline constexpr DiscColours kBlueDisc{qRgb(0xa8, 0xd4, 0xff), qRgb(0x22, 0x74, 0xe8), qRgb(0x08, 0x24, 0x6e)};
inline constexpr DiscColours kRedDisc{qRgb(0xff, 0xc0, 0xa8), qRgb(0xe0, 0x2c, 0x1c), qRgb(0x62, 0x08, 0x04)};

// The felt: its lit and shaded greens, and the dark green of its grooves and edges.
inline constexpr QRgb kFeltLight = qRgb(0x2f, 0x8a, 0x52);
inline constexpr QRgb kFeltShade = qRgb(0x1d, 0x66, 0x39);
inline constexpr QRgb kFeltEdge = qRgb(0x0e, 0x3b, 0x20);

}  // namespace discora::art
