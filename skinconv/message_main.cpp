// skinconv-message: shows skinconv's failure text in its message box. Run by skinconv only when a
// conversion failed; does nothing when no display answers.
#include "core/convert.h"
#include "platform/dialogs.h"
#include "platform/wayland.h"

#include <QApplication>
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// A message box needs a display that answers; Qt aborts on one that does not.
bool haveDisplay() {
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if (wl && *wl) return true;
  const char* x = std::getenv("DISPLAY");
  if (!x || !*x) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (!haveDisplay()) return 0;
  QApplication app(argc, argv);
  platform::messageBox(nullptr, QString::fromLocal8Bit(argv[1]), skinconv::kCaption, platform::MsgIcon::Error,
                       platform::MsgButtons::Ok);
  return platform::finish(0);
}
