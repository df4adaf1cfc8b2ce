// skinconv: converts the four Wheelrunner skin pictures beside itself, once, after installation.
// Success is silent; a failure is written to standard error, shown in a message box when there is
// a display, and ends the tool with exit code 1.
//
// The message box lives in a helper program beside the tool (skinconv-message), so a run that
// succeeds never loads the GUI toolkit.
#include "core/convert.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

bool mayHaveDisplay() {
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  const char* x = std::getenv("DISPLAY");
  return (wl && *wl) || (x && *x);
}

// Runs the helper with the message as its one argument and waits until the box is closed. A
// missing helper leaves the message on standard error only.
void showMessage(const std::string& helper, const std::string& text) {
  char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(text.c_str()), nullptr};
  pid_t pid;
  if (::posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ) != 0) return;
  int status;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int main() {
  const std::string dir = skinconv::toolDirectory(platform::executablePath().string());
  const skinconv::RunResult run = skinconv::convertAll(dir);
  if (run.exitCode == 0) return 0;

  std::fprintf(stderr, "%s: %s\n", skinconv::kCaption, run.message.c_str());
  std::fflush(stderr);
  if (mayHaveDisplay()) showMessage(dir.empty() ? "./skinconv-message" : dir + "skinconv-message", run.message);
  return run.exitCode;
}
