// Writes a program's menu icons into a hicolor theme folder:
//   make_icons HICOLOR_DIR ICON_NAME SIZE...  ->  HICOLOR_DIR/SIZExSIZE/apps/ICON_NAME.png
#include "tools/icons/icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Writes one PNG for each SIZE argument, each drawn by drawIcon at that size: size 48 under root r
// and name n goes to r/48x48/apps/n.png, and mkpath makes any missing folders. A size outside 16
// to 512 exits with 2, as does text that atoi reads as 0. An image that is not exactly size by
// size, or a failed write, exits with 1 and leaves the sizes already written in place.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons HICOLOR_DIR ICON_NAME SIZE...\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 512) {
      std::fprintf(stderr, "make_icons: no icon size %s\n", argv[i]);
      return 2;
    }
    const QImage icon = drawIcon(size);
    if (icon.width() != size || icon.height() != size) {
      std::fprintf(stderr, "make_icons: drawIcon(%d) drew %d x %d\n", size, icon.width(), icon.height());
      return 1;
    }
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString file = dir + "/" + name + ".png";
    if (!QDir().mkpath(dir) || !icon.save(file, "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
