// Choosing between a picture and its double-size twin.
#include "platform/pictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cstring>

namespace platform {
namespace {

// The format named by the bytes' signature.
const char* formatOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return "PNG";
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return "BMP";
  return nullptr;
}

// PNG and BMP are read by Qt's own readers straight away. Left to guess, Qt first loads every
// image format plugin it has (and the libraries they need) to ask each whether it knows the bytes,
// which costs start-up time and memory.
bool load(QPixmap& pm, std::span<const std::uint8_t> bytes) {
  const char* format = formatOf(bytes);
  if (!format) return pm.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) return false;
  pm = QPixmap::fromImage(std::move(image));
  return true;
}

}  // namespace

QImage readPicture(const QString& file) {
  QImageReader reader(file);
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp")) {
    reader.setFormat(suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
  }
  return reader.read();
}

bool wantsDoubleSize() { return qGuiApp && qGuiApp->devicePixelRatio() > 1.0; }

QPixmap sharpPixmap(std::span<const std::uint8_t> normal, std::span<const std::uint8_t> doubleSize) {
  QPixmap pm;
  if (wantsDoubleSize() && !doubleSize.empty() && load(pm, doubleSize)) {
    pm.setDevicePixelRatio(2.0);
    return pm;
  }
  load(pm, normal);
  return pm;
}

}  // namespace platform
