// The sound option, kept as Sounds= in section [Options] of SCURRY.INI in the profile folder.
#pragma once

#include <cstdint>
#include <filesystem>

namespace scurry {

// $XDG_CONFIG_HOME/scurry/SCURRY.INI (or ~/.config/scurry/SCURRY.INI).
std::filesystem::path soundOptionFile();

inline constexpr std::int32_t kSoundsOn = 1;
inline constexpr std::int32_t kSoundsOff = 0;
// Sound plays only for kSoundsOn; any other stored value means silence.
inline bool soundsOn(std::int32_t value) { return value == kSoundsOn; }

// The stored value, kSoundsOn when the file or the key is missing. Any other value is kept as it
// is so that it is written back unchanged.
std::int32_t readSoundOption(const std::filesystem::path& file);
// Writes the value as decimal text, creating the folder if needed; false when it failed.
bool writeSoundOption(const std::filesystem::path& file, std::int32_t value);

// The Sound command: off when it was on, otherwise on.
inline std::int32_t switchedSoundOption(std::int32_t value) { return soundsOn(value) ? kSoundsOff : kSoundsOn; }

}  // namespace scurry
