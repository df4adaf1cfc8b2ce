// An empty Qt window, started and measured beside the programs: what any Qt program costs before
// it does anything of its own. With --text it shows one line of text in the default font, which is
// what a window pays for fonts (fontconfig, FreeType, text layout) before its first drawing.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A bare Qt window with a line of text"), &window));
  }
  window.resize(513, 520);
  window.show();
  return app.exec();
}
