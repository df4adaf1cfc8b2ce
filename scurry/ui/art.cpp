// Loading the pictures.
#include "ui/art.h"

#include "platform/pictures.h"

namespace scurry::ui {
namespace {

constexpr const char* kSlotNames[kTileSlots] = {
    "GRASS_1", "GRASS_2", "GRASS_3", "GRASS_4", "FLOWER_1", "FLOWER_2", "FLOWER_3", "FLOWER_4",
    "N", "E", "S", "W", "NE", "SE", "SW", "NW", "EN", "ES", "WS", "WN", "CAVES"};

constexpr const char* kCursorNames[8] = {"CURS_BOMB", "CURS_GAS", "CURS_NUCLEAR", "CURS_POISON",
                                         "CURS_MALE", "CURS_FEMALE", "CURS_BLOCK", "CURS_RAT"};

}  // namespace

ImageSource resourceImages() {
  return [](const QString& name) { return platform::readPicture(QStringLiteral(":/scurry/%1.bmp").arg(name)); };
}

QString tileName(int theme, int slot) {
  return QStringLiteral("BMP_%1_%2").arg(theme + 1).arg(QLatin1String(kSlotNames[slot]));
}

Art::Art(ImageSource source) : source_(std::move(source)) {
  objects = load("OBJECTS", 360, 20);
  rats = load("RATS", 80, 160);
  bonuses = load("BMP_BONUSES", 90, 30);
  explosion = load("BMP_EXPLOSION", 20, 20);
  tunnel = load("BMP_TUNNEL", 80, 20);
  start = load("START", 160, 120);
  title = load("TITLE", 196, 24);
  arrows[0] = load("BMP_ARROW_LEFT", 16, 16);
  arrows[1] = load("BMP_ARROW_DOWN", 16, 16);
  arrows[2] = load("BMP_ARROW_RIGHT", 16, 16);
  arrows[3] = load("BMP_ARROW_UP", 16, 16);
  about = load("103", 350, 300);
  aboutTitle = load("ABOUT_TITLE", 113, 50);
  aboutTitleMask = load("ABOUT_TITLE_MASK", 113, 50);
  weWin = load("BMP_WEWIN", 32, 32);
  const QImage carrier = source_("104");
  if (carrier.format() == QImage::Format_Indexed8 && carrier.colorCount() == 256)
    palette = carrier.colorTable();
  loadTheme(0);
}

QImage Art::load(const QString& name, int w, int h) const {
  QImage img = source_(name);
  // A missing picture draws as black of its documented size, so every copy stays in bounds.
  if (img.isNull() || img.size() != QSize(w, h)) {
    if (!missing_.contains(name)) missing_ << name;
    img = QImage(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
  }
  return img.convertToFormat(QImage::Format_RGB32);
}

bool Art::loadTheme(int levelIndex) {
  const int t = (levelIndex % 40) / 10;
  if (t == loadedTheme_) return false;
  for (int s = 0; s < kTileSlots; ++s)
    tiles_[static_cast<std::size_t>(s)] =
        load(tileName(t, s), s == kCaves ? 80 : s < kEdgeN ? 20 : 10, s == kCaves ? 40 : s < kEdgeN ? 20 : 10);
  loadedTheme_ = t;
  ++themeLoads_;
  return true;
}

QPixmap toolCursorPixmap(int tool) {
  if (tool < 0 || tool > 7) return {};
  const QString file = QStringLiteral(":/scurry/%1.png").arg(QLatin1String(kCursorNames[tool]));
  return QPixmap::fromImage(platform::readPicture(file));
}

QPixmap windowIconPixmap(int size) {
  const QString file = size <= 16 ? QStringLiteral(":/scurry/ICON_1_16.png") : QStringLiteral(":/scurry/ICON_1.png");
  return QPixmap::fromImage(platform::readPicture(file));
}

}  // namespace scurry::ui
