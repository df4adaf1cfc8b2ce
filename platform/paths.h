// Where things live: the running executable's folder, the per-user profile folders, and the two
// folders an installed program is pointed at by its launcher.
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

// An installed program is started by its launcher (PREFIX/bin/PROGRAM), which runs it in the
// user's own folder $XDG_DATA_HOME/PROGRAM and names two more folders in the environment, each an
// absolute path:
//   COLLECTION_FILES_DIR     the read-only files installed with it (PREFIX/share/PROGRAM)
//   COLLECTION_SETTINGS_DIR  the user's settings folder ($XDG_CONFIG_HOME/PROGRAM)
// Unset, empty or relative (the run folder, ./play, the tests), both mean the executable's folder.
inline constexpr const char* kFilesDirVariable = "COLLECTION_FILES_DIR";
inline constexpr const char* kSettingsDirVariable = "COLLECTION_SETTINGS_DIR";

// Folder of the files a program reads from "its own directory" (sounds, help).
std::filesystem::path filesDir();

// Folder of the files a program keeps and writes "beside its executable" (settings).
std::filesystem::path settingsDir();

// Creates a folder and its parents; true when it exists afterwards.
bool ensureDir(const std::filesystem::path& dir);

}  // namespace platform
