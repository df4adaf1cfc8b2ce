// The bitmap font of the score line and the game-over message.
#pragma once

namespace featherdash {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;

// True when the glyph of c has its pixel (column, row) set; characters outside printable ASCII
// are blank.
bool glyphPixel(char c, int column, int row);

}  // namespace featherdash
