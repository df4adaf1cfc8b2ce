// An empty Qt window, started and measured beside the programs: what any Qt program costs before
// it does anything of its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  window.resize(513, 520);
  window.show();
  return app.exec();
}
