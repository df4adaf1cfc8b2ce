// Fontconfig reads and parses the whole of the system's font configuration (dozens of XML files)
// the first time a Qt program measures or draws any text: a good part of a start-up, done on the
// one thread while nothing else can go on. Begun on a thread of its own at the top of main(), it
// runs while Qt connects to the display and loads its plugins.
#pragma once

#include <QFont>

#include <thread>

namespace platform {

// The fonts the windows are drawn in: the Liberation families, metrically the same as the fonts
// the windows were laid out for. Sizes in pixels, or in points where a window was laid out in
// points.
QFont sansFont(int pixelSize, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);
QFont monoFont(int pixelSize, bool bold = false);
QFont sansFontInPoints(double points, bool bold = false);

class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  // Waits for it: before the first text is measured, so the configuration is not read twice.
  ~FontConfigWarmUp() { wait(); }
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;
  void wait();

 private:
  std::thread thread_;
};

}  // namespace platform
