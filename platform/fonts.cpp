// The windows' fonts, and loading the font configuration ahead of Qt.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

QFont fontOf(const char* family, int pixelSize, bool bold) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

}  // namespace

QFont sansFont(int pixelSize, bool bold) { return fontOf("Liberation Sans", pixelSize, bold); }
QFont serifFont(int pixelSize, bool bold) { return fontOf("Liberation Serif", pixelSize, bold); }
QFont monoFont(int pixelSize, bool bold) {
  QFont f = fontOf("Liberation Mono", pixelSize, bold);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}

QFont sansFontInPoints(double points, bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// FcInit loads the configuration once for the whole process; Qt's own calls then find it loaded.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

void FontConfigWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
