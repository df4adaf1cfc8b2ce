// The pieces of scurry's picture and sound generator.
#pragma once

#include "art_names.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace scurry::art {

// ---- terrain (terrain.cpp) ----

// The tiles of one theme, by TileSlot.
struct ThemeTiles {
  std::array<QImage, kTileSlots> tiles;
};

ThemeTiles drawTheme(int theme);
QImage drawTunnel();  // 80 x 20

// ---- sprites (sprites.cpp) ----

// Transparent 20 x 20 pictures of the tools and objects, before they are laid on the floor.
QImage bombPicture(int counter);  // 0 = the tool icon, 1..4 seconds left
QImage nuclearPicture();
QImage poisonPicture();
QImage gasPicture(int frame);  // 0..3
QImage malePicture();
QImage femalePicture();
QImage blockPicture(int damage);  // 0 intact .. 3 nearly broken
QImage ratToolPicture();

QImage drawObjects(const QImage& tunnel);  // 360 x 20
QImage drawRatSheet();                     // 80 x 160, masks in the lower half
QImage drawBonuses();                      // 90 x 30
QImage drawExplosion();                    // 20 x 20
QImage ratFacing(int band, int facing);    // transparent, facing 0 N, 1 S, 2 W, 3 E

// ---- window art (window_art.cpp) ----

QImage drawStartButtons(const std::array<QImage, kThemes>& themeScenes);  // 160 x 120
QImage drawTitle();                                                       // 196 x 24
QImage drawArrow(int direction);                                          // 16 x 16; 0 up, 1 down, 2 left, 3 right
QImage drawAboutBackground(const QImage& mazeScene);                      // 350 x 300
void drawAboutTitle(QImage& picture, QImage& mask);                       // 113 x 50 each
QImage drawWeWin();                                                       // 32 x 32
QImage drawIcon(int size);                                                // 32 or 16, transparent
QImage drawCursor(const QImage& tool);                                    // 32 x 32, hot spot in the middle

// ---- sounds (sounds.cpp) ----

struct Sound {
  std::string name;
  std::vector<std::int32_t> samples;  // 16-bit mono
};
constexpr int kSampleRate = 22050;
std::vector<Sound> synthesiseSounds();

}  // namespace scurry::art
