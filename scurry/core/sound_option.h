// The sound option, kept as Sounds= in section [Options] of SCURRY.INI in the profile folder.
#pragma once

#include <cstdint>
#include <filesystem>

namespace scurry {

// $XDG_CONFIG_HOME/scurry/SCURRY.INI (or ~/.config/scurry/SCURRY.INI).
std::filesystem::path soundOptionFile();

// The stored value, 1 when the file or the key is missing. Sound plays only for the value 1;
// any other value is kept as it is so that it is written back unchanged.
std::int32_t readSoundOption(const std::filesystem::path& file);
// Writes the value as decimal text, creating the folder if needed; false when it failed.
bool writeSoundOption(const std::filesystem::path& file, std::int32_t value);

// The Sound command: 0 when it was 1, otherwise 1.
inline std::int32_t switchedSoundOption(std::int32_t value) { return value == 1 ? 0 : 1; }

}  // namespace scurry
