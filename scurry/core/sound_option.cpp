// Sound option in the profile file.
#include "core/sound_option.h"

#include "platform/paths.h"
#include "platform/profile_file.h"

namespace scurry {

// The path is built anew on each call; nothing here creates the profile folder.
std::filesystem::path soundOptionFile() { return platform::profileDir("scurry") / "SCURRY.INI"; }

std::int32_t readSoundOption(const std::filesystem::path& file) {
  return platform::profileReadInt(file, "Options", "Sounds", kSoundsOn);
}

bool writeSoundOption(const std::filesystem::path& file, std::int32_t value) {
  // A bare file name has no parent path, so the folder step is skipped; if the folder cannot be
  // made, the profile file is never touched.
  if (file.has_parent_path() && !platform::ensureDir(file.parent_path())) return false;
  return platform::profileWriteInt(file, "Options", "Sounds", value);
}

}  // namespace scurry
