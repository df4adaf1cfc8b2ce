// The game's pictures: bitmaps by resource name, the theme tile set in use, the palette carried
// by bitmap 104, and the cursors and icon. Every bitmap is held as 32-bit RGB so that the masks
// combine with AND and OR exactly as on a paletted screen.
#pragma once

#include "assets/art_names.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

namespace scurry::ui {

// Finds a bitmap by its resource name ("OBJECTS", "BMP_1_GRASS_1", "104"); null when missing.
using ImageSource = std::function<QImage(const QString& name)>;

// Where the build puts a picture among the program's resources: ":/scurry/NAME.bmp" for a bitmap,
// ":/scurry/NAME.png" for a cursor or icon.
QString bitmapResource(const QString& name);
QString pngResource(const QString& name);

// The bitmaps compiled into the program.
ImageSource resourceImages();

class Art {
 public:
  explicit Art(ImageSource source);

  // Loads the tile set of the level's theme unless it is the one loaded. True when it loaded.
  bool loadTheme(int levelIndex);
  int loadedTheme() const { return loadedTheme_; }
  int themeLoads() const { return themeLoads_; }
  const QImage& tile(int slot) const { return tiles_[static_cast<std::size_t>(slot)]; }  // art::TileSlot

  QImage objects, rats, bonuses, explosion, tunnel, start, title;
  std::array<QImage, 4> arrows;  // by Scroll: west, south, east, north
  QImage weWin;
  QVector<QRgb> palette;  // bitmap 104's colour table; empty when it could not be read

  // The About box's pictures, read when it opens: nothing else shows them, and the box is seldom
  // open, so they are not kept.
  struct AboutPictures {
    QImage background, title, titleMask;
  };
  AboutPictures aboutPictures() const;

  // Pictures that were missing or not of their documented size (drawn black in their place).
  const QStringList& missing() const { return missing_; }

 private:
  QImage load(const art::Bitmap& bitmap) const;
  QImage load(const QString& name, int w, int h) const;

  ImageSource source_;
  mutable QStringList missing_;
  std::array<QImage, art::kTileSlots> tiles_;
  int loadedTheme_ = -1;
  int themeLoads_ = 0;
};

// The cursor picture of tool 0 ... 7 and the window icon, from the compiled-in resources.
QPixmap toolCursorPixmap(int tool);
QPixmap windowIconPixmap(int size);

}  // namespace scurry::ui
