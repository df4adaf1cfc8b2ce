// The player's sound choice (M), kept as Sound= in section [Options] of featherdash.ini in the
// player's settings folder.
#pragma once

#include <filesystem>

namespace featherdash {

inline constexpr const char* kSettingsFile = "featherdash.ini";

// featherdash.ini in the settings folder: the player's own folder when the game was started by its
// launcher, otherwise the game's own folder.
std::filesystem::path soundSettingFile();

// Sound=0 means off. Anything else, a missing or damaged file included, means on: the game should
// not fall silent because a file went wrong.
bool readSoundSetting(const std::filesystem::path& file);
// Writes the choice, creating the folder and the file as needed; false when it could not be saved.
bool writeSoundSetting(const std::filesystem::path& file, bool on);

}  // namespace featherdash
