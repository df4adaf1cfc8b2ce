// discora playing itself, the computer against the computer, in its real windows, for the memory
// soak of tools/bench/soak.sh: the splash, the windows, the animations, the ticker and the sounds
// are the program's own; blue's moves are chosen by the computer player at the level the options
// window sets and clicked on the board, and each finished game is followed by New and "LET'S
// BEGIN!". Not a test and not shipped: built beside the benchmarks.
#include "platform/sound.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/side_windows.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::unique_ptr<discora::MainWindow> main;
  discora::SplashWindow splash([&main] {
    main = std::make_unique<discora::MainWindow>();
    main->load();
  });
  splash.start();

  // Runs inside the program's own waits and modal windows too, so it looks before it acts.
  QTimer player;
  player.setInterval(250);
  QObject::connect(&player, &QTimer::timeout, [&main] {
    if (!main) return;
    discora::OptionsWindow* options = main->options();
    QWidget* modal = QApplication::activeModalWidget();
    if (options && (modal == options || (!modal && options->isVisible()))) {
      options->beginButton->click();
      return;
    }
    if (auto* result = qobject_cast<discora::ResultWindow*>(modal)) {
      result->accept();
      return;
    }
    if (modal || main->busy()) return;
    discora::Game& game = main->game();
    if (game.finished) {
      main->newButton()->click();
    } else if (game.blueToMove && !game.moveList().empty()) {
      QTest::mouseClick(main->cellWidget(game.ChooseTarget()), Qt::LeftButton);
    }
  });
  player.start();

  const int code = app.exec();
  main.reset();
  platform::sound::shutdown();
  return code;
}
