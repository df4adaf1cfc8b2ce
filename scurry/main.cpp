// Scurry!, the rat maze game.
#include "core/sound_option.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/placement.h"
#include "ui/main_window.h"
#include "ui/menu_bar_style.h"

#include <QApplication>

#include <ctime>

namespace {

// The millisecond tick count, as the game has always seeded its generator.
std::uint32_t millisecondClock() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

}  // namespace

int main(int argc, char** argv) {
  platform::FontConfigWarmUp fonts;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Scurry!"));
  QApplication::setStyle(new scurry::ui::MenuBarStyle);
  fonts.wait();  // the window measures its texts

  scurry::StartUpFiles files;
  files.soundOption = scurry::soundOptionFile();
  scurry::ui::MainWindow window(files, millisecondClock());
  if (!window.startedUp()) return 1;

  // An outer size of about 640 x 480, centred on the screen.
  window.adjustSize();
  platform::centreOnScreen(&window);
  window.show();
  QTimer::singleShot(0, &window, &scurry::ui::MainWindow::showAbout);
  const int code = app.exec();
  if (!window.finish())
    platform::messageBox(nullptr, QStringLiteral("The sound option could not be saved."), QStringLiteral("Scurry!"),
                         platform::MsgIcon::Warning, platform::MsgButtons::Ok);
  return code;
}
