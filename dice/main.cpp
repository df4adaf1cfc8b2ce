// Tumblewick!, the classic game of craps.
#include "assets/assets.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/placement.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
  platform::FontConfigWarmUp fonts;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tumblewick!");
  QApplication::setFont(platform::sansFont(12));
  QIcon icon;
  for (const auto bmp : {dice::assets::icon(), dice::assets::icon2x()}) icon.addPixmap(platform::sharpPixmap(bmp, {}));
  QApplication::setWindowIcon(icon);
  fonts.wait();  // the window measures its texts

  // Beside the executable in the run folder; the user's settings folder once installed.
  const std::filesystem::path settingsDir = platform::settingsDir();
  dice::MainWindow form(settingsDir.empty() ? std::filesystem::path("twksetup.ini") : settingsDir / "twksetup.ini",
                        "scores.dat");
  platform::centreOnScreen(&form);
  form.show();
  return app.exec();
}
