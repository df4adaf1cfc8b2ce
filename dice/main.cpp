// Tumblewick!, the classic game of craps.
#include "assets/assets.h"
#include "platform/paths.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tumblewick!");
  QApplication::setFont(dice::sansFont(12));
  const auto icon = dice::assets::icon();
  QApplication::setWindowIcon(
      QIcon(QPixmap::fromImage(QImage::fromData(icon.data(), static_cast<int>(icon.size()), "BMP"))));

  const std::filesystem::path exeDir = platform::executableDir();
  dice::MainWindow form(exeDir.empty() ? std::filesystem::path("twksetup.ini") : exeDir / "twksetup.ini",
                        "scores.dat");
  if (QScreen* screen = form.screen()) form.move(screen->availableGeometry().center() - form.rect().center());
  form.show();
  return app.exec();
}
