// Executable and profile folders.
#include "paths.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

std::filesystem::path executablePath() {
  // readlink does not say how long the name is; grow the buffer until it fits.
  std::vector<char> buf(4096);
  for (;;) {
    // readlink writes no terminating nul and cuts the name short without saying so. A result
    // filling the whole buffer may be cut, so only n smaller than the size counts as whole.
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) return std::filesystem::path(std::string(buf.data(), n));
    // The buffer doubles from 4096 until it has passed 1 MiB, so the largest one tried is 2 MiB; a
    // name still filling it gives an empty path.
    if (buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
}

std::filesystem::path executableDir() {
  auto exe = executablePath();
  if (exe.empty()) return {};
  return exe.parent_path();
}

std::filesystem::path profileDir(std::string_view program) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // XDG_CONFIG_HOME counts only when it is set, non-empty and absolute. Otherwise $HOME/.config is
  // used.
  if (xdg && *xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      // When HOME is unset or empty, the password database's home folder is used. If that fails
      // too, ".config" is taken relative to the current directory.
      if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    base = std::filesystem::path(home ? home : ".") / ".config";
  }
  return base / std::filesystem::path(std::string(program));
}

namespace {

std::filesystem::path overriddenDir(const char* variable) {
  const char* dir = std::getenv(variable);
  // An unset, empty or relative variable falls back to the executable's folder, which is itself
  // empty when that cannot be found.
  if (dir && dir[0] == '/') return std::filesystem::path(dir);
  return executableDir();
}

}  // namespace

std::filesystem::path filesDir() { return overriddenDir(kFilesDirVariable); }

std::filesystem::path settingsDir() { return overriddenDir(kSettingsDirVariable); }

bool ensureDir(const std::filesystem::path& dir) {
  std::error_code ec;
  // The error_code overloads never throw, and a folder that already exists is no error. Success is
  // judged only by a directory being there afterwards, so a plain file at that path gives false.
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace platform
