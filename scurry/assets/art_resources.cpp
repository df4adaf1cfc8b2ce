/*
 * Turns resource names into Qt resource paths under ":/scurry/", and turns a theme and tile slot
 * into a tile's resource name, taking the slot's suffix from a table kept in slot order.
 */
#include "assets/art_resources.h"

namespace scurry::art {

namespace {
const char* const kSlots[kThemeSlots] = {"GRASS_1",  "GRASS_2",  "GRASS_3",  "GRASS_4", "FLOWER_1", "FLOWER_2",
                                         "FLOWER_3", "FLOWER_4", "N",        "E",       "S",        "W",
                                         "NE",       "SE",       "SW",       "NW",      "EN",       "ES",
                                         "WS",       "WN",       "CAVES"};
}

QString bitmapPath(const QString& name) { return QStringLiteral(":/scurry/") + name + QStringLiteral(".bmp"); }

QString pngPath(const QString& name) { return QStringLiteral(":/scurry/") + name + QStringLiteral(".png"); }

QString themeTileName(int theme, int slot) {
  // Out-of-range input gives an empty name instead of indexing past kSlots; theme 0, slot 20 gives
  // "BMP_1_CAVES".
  if (theme < 0 || theme > 3 || slot < 0 || slot >= kThemeSlots) return {};
  return QStringLiteral("BMP_%1_%2").arg(theme + 1).arg(QLatin1String(kSlots[slot]));
}

}  // namespace scurry::art
