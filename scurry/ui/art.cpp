// Loading the pictures.
#include "ui/art.h"

#include "platform/pictures.h"

namespace scurry::ui {

QString bitmapResource(const QString& name) { return QStringLiteral(":/scurry/%1.bmp").arg(name); }

QString pngResource(const QString& name) { return QStringLiteral(":/scurry/%1.png").arg(name); }

ImageSource resourceImages() {
  // The source opens each name as a .bmp resource, so it serves the bitmaps only; cursors and the
  // icon go through pngResource and readPicture without it.
  return [](const QString& name) { return platform::readPicture(bitmapResource(name)); };
}

Art::Art(ImageSource source) : source_(std::move(source)) {
  // Each picture goes through load(), so a missing or wrongly sized one becomes black at its
  // listed size and its name is added to missing_.
  objects = load(art::kObjects);
  rats = load(art::kRats);
  bonuses = load(art::kBonuses);
  explosion = load(art::kExplosion);
  tunnel = load(art::kTunnelFloor);
  start = load(art::kStart);
  title = load(art::kTitle);
  arrows[0] = load(art::kArrowLeft);
  arrows[1] = load(art::kArrowDown);
  arrows[2] = load(art::kArrowRight);
  arrows[3] = load(art::kArrowUp);
  weWin = load(art::kWeWin);
  // The palette carrier is read through source_ rather than load(), because load() converts to
  // RGB32 and that would drop the colour table; it is also never counted as missing.
  const QImage carrier = source_(QLatin1String(art::kPaletteCarrier.name));
  // The palette stays empty unless the carrier is 8-bit indexed with exactly 256 colours.
  if (carrier.format() == QImage::Format_Indexed8 && carrier.colorCount() == 256) palette = carrier.colorTable();
  // loadedTheme_ starts at -1, so this always loads theme 0 and leaves themeLoads_ at 1.
  loadTheme(0);
}

Art::AboutPictures Art::aboutPictures() const {
  return {load(art::kAboutBackground), load(art::kAboutTitle), load(art::kAboutTitleMask)};
}

QImage Art::load(const art::Bitmap& bitmap) const {
  return load(QLatin1String(bitmap.name), bitmap.width, bitmap.height);
}

QImage Art::load(const QString& name, int w, int h) const {
  QImage img = source_(name);
  // A missing picture draws as black of its documented size, so every copy stays in bounds.
  if (img.isNull() || img.size() != QSize(w, h)) {
    // Each name is listed once, even when the same picture fails again, for example each time the
    // About box opens.
    if (!missing_.contains(name)) missing_ << name;
    img = QImage(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
  }
  return img.convertToFormat(QImage::Format_RGB32);
}

bool Art::loadTheme(int levelIndex) {
  // The theme follows the level index: 0–9 give 0, 10–19 give 1, 35 gives 3, and 47 gives 0, since
  // 47 % 40 is 7.
  const int t = (levelIndex % 40) / 10;
  if (t == loadedTheme_) return false;
  for (int s = 0; s < art::kTileSlots; ++s)
    tiles_[static_cast<std::size_t>(s)] =
        load(QString::fromStdString(art::tileName(t, s)), art::tileWidth(s), art::tileHeight(s));
  loadedTheme_ = t;
  ++themeLoads_;
  return true;
}

QPixmap toolCursorPixmap(int tool) {
  // Tools outside 0…7 get a null pixmap, so kCursors is only indexed in range.
  if (tool < 0 || tool > 7) return {};
  return QPixmap::fromImage(platform::readPicture(pngResource(QLatin1String(art::kCursors[tool].name))));
}

QPixmap windowIconPixmap(int size) {
  // Any size up to the small icon's width takes the small picture; larger sizes take the large
  // one.
  const art::Png& icon = size <= art::kSmallIcon.width ? art::kSmallIcon : art::kIcon;
  return QPixmap::fromImage(platform::readPicture(pngResource(QLatin1String(icon.name))));
}

}  // namespace scurry::ui
