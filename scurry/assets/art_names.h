// scurry's pictures by resource name, with the size the game draws each one at: the one list that
// the picture generator draws, the build compiles into the program, the window loads and the
// tests check. assets/assets.cmake reads the names from this file: every Bitmap and Png constant
// below is a picture under the name it holds, the tile slots are the strings of kTileSlotNames,
// and kThemes counts the themes.
#pragma once

#include <string>

namespace scurry::art {

// An 8-bit bitmap; all of them share one colour table.
struct Bitmap {
  const char* name;
  int width, height;
};

// A full-colour picture with transparency: the cursors and the window icon.
struct Png {
  const char* name;
  int width, height;
};

inline constexpr Bitmap kObjects{"OBJECTS", 360, 20};
inline constexpr Bitmap kRats{"RATS", 80, 160};  // pictures above, their masks 80 pixels lower
inline constexpr Bitmap kBonuses{"BMP_BONUSES", 90, 30};
inline constexpr Bitmap kExplosion{"BMP_EXPLOSION", 20, 20};
inline constexpr Bitmap kTunnelFloor{"BMP_TUNNEL", 80, 20};
inline constexpr Bitmap kStart{"START", 160, 120};
inline constexpr Bitmap kTitle{"TITLE", 196, 24};
inline constexpr Bitmap kArrowUp{"BMP_ARROW_UP", 16, 16};
inline constexpr Bitmap kArrowDown{"BMP_ARROW_DOWN", 16, 16};
inline constexpr Bitmap kArrowLeft{"BMP_ARROW_LEFT", 16, 16};
inline constexpr Bitmap kArrowRight{"BMP_ARROW_RIGHT", 16, 16};
inline constexpr Bitmap kPaletteCarrier{"104", 4, 4};  // its colour table is the game's palette
inline constexpr Bitmap kAboutBackground{"103", 350, 300};
inline constexpr Bitmap kAboutTitle{"ABOUT_TITLE", 113, 50};
inline constexpr Bitmap kAboutTitleMask{"ABOUT_TITLE_MASK", 113, 50};
inline constexpr Bitmap kWeWin{"BMP_WEWIN", 32, 32};

// Every bitmap above; the theme tiles come on top of them.
inline constexpr Bitmap kBitmaps[] = {
    kObjects,   kRats,      kBonuses,    kExplosion,      kTunnelFloor,     kStart,      kTitle,          kArrowUp,
    kArrowDown, kArrowLeft, kArrowRight, kPaletteCarrier, kAboutBackground, kAboutTitle, kAboutTitleMask, kWeWin};

inline constexpr Png kCursorBomb{"CURS_BOMB", 32, 32};
inline constexpr Png kCursorGas{"CURS_GAS", 32, 32};
inline constexpr Png kCursorNuclear{"CURS_NUCLEAR", 32, 32};
inline constexpr Png kCursorPoison{"CURS_POISON", 32, 32};
inline constexpr Png kCursorMale{"CURS_MALE", 32, 32};
inline constexpr Png kCursorFemale{"CURS_FEMALE", 32, 32};
inline constexpr Png kCursorBlock{"CURS_BLOCK", 32, 32};
inline constexpr Png kCursorRat{"CURS_RAT", 32, 32};
inline constexpr Png kIcon{"ICON_1", 32, 32};
inline constexpr Png kSmallIcon{"ICON_1_16", 16, 16};

// The cursor of each tool, by tool number 0 ... 7; the hot spot is the middle.
inline constexpr Png kCursors[8] = {kCursorBomb, kCursorGas,    kCursorNuclear, kCursorPoison,
                                    kCursorMale, kCursorFemale, kCursorBlock,   kCursorRat};

// ---- where pictures lie in the OBJECTS strip: 20 x 20 pictures side by side

// The panel icon of each tool, by tool number 0 ... 7.
inline constexpr int kToolIconX[8] = {0, 140, 100, 120, 160, 180, 200, 280};
// The four frames of drifting gas, shown in turn.
inline constexpr int kGasFrameX[4] = {140, 300, 320, 340};

// ---- the theme tiles

inline constexpr int kThemes = 4;

// The tile slots of a theme, in the order of the tile table: four grass tiles, four flower tiles,
// the edges N E S W, the outer corners NE SE SW NW, the inner corners EN ES WS WN, and the caves.
enum TileSlot : int {
  kGrass1 = 0,
  kFlower1 = 4,
  kEdgeN = 8,
  kEdgeE,
  kEdgeS,
  kEdgeW,
  kOuterNE,
  kOuterSE,
  kOuterSW,
  kOuterNW,
  kInnerEN,
  kInnerES,
  kInnerWS,
  kInnerWN,
  kCaves,
  kTileSlots
};

inline constexpr const char* kTileSlotNames[kTileSlots] = {
    "GRASS_1", "GRASS_2", "GRASS_3", "GRASS_4", "FLOWER_1", "FLOWER_2", "FLOWER_3", "FLOWER_4", "N",  "E",    "S",
    "W",       "NE",      "SE",      "SW",      "NW",       "EN",       "ES",       "WS",       "WN", "CAVES"};

// Grass and flowers are 20 x 20, the edge and corner pieces 10 x 10, and the caves 80 x 40: four
// mouths of 20 x 20 over their masks.
constexpr int tileWidth(int slot) { return slot == kCaves ? 80 : slot < kEdgeN ? 20 : 10; }
constexpr int tileHeight(int slot) { return slot == kCaves ? 40 : slot < kEdgeN ? 20 : 10; }

// The resource name of tile slot `slot` of theme t (0 ... 3): BMP_1_GRASS_1 ... BMP_4_CAVES; empty
// for a slot or theme that does not exist.
inline std::string tileName(int theme, int slot) {
  if (theme < 0 || theme >= kThemes || slot < 0 || slot >= kTileSlots) return {};
  return "BMP_" + std::to_string(theme + 1) + "_" + kTileSlotNames[slot];
}

}  // namespace scurry::art
