// Where things live: the running executable's folder and the per-user profile folders.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Folder of the running executable, from /proc/self/exe at its full length. Empty when the
// system cannot tell (then names are taken relative to the current directory).
std::filesystem::path executableDir();

// Full path of the running executable, or empty.
std::filesystem::path executablePath();

// Per-user folder for a program's profile files: $XDG_CONFIG_HOME/PROGRAM, else
// ~/.config/PROGRAM. Not created here: ensureDir does that when a file is first written.
std::filesystem::path profileDir(std::string_view program);

// Creates a folder and its parents; true when it exists afterwards.
bool ensureDir(const std::filesystem::path& dir);

}  // namespace platform
