// skinconv: converts the four Wheelrunner skin pictures beside itself, once, after installation.
// Success is silent; a failure is written to standard error, shown in a message box when there is
// a display, and ends the tool with exit code 1.
#include "core/convert.h"

#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QApplication>

#include <X11/Xlib.h>

#include <cstdio>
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
  const std::string dir = skinconv::toolDirectory(platform::executablePath().string());
  const skinconv::RunResult run = skinconv::convertAll(dir);
  if (run.exitCode == 0) return 0;

  std::fprintf(stderr, "%s: %s\n", skinconv::kCaption, run.message.c_str());
  if (haveDisplay()) {
    QApplication app(argc, argv);
    platform::messageBox(nullptr, QString::fromStdString(run.message), skinconv::kCaption,
                         platform::MsgIcon::Error, platform::MsgButtons::Ok);
  }
  return run.exitCode;
}
