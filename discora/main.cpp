// discora: Reversi on a 10 x 10 board. The splash comes first; it opens the main window, whose
// load shows the options.
#include "platform/sound.h"
#include "ui/main_window.h"
#include "ui/side_windows.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends by "Are you sure?" only
  std::unique_ptr<discora::MainWindow> main;
  discora::SplashWindow splash([&main] {
    main = std::make_unique<discora::MainWindow>();
    main->load();
  });
  splash.start();
  const int code = app.exec();
  main.reset();
  platform::sound::shutdown();
  return code;
}
