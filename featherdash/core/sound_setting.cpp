// The sound choice in the profile file.
#include "core/sound_setting.h"

#include "platform/paths.h"
#include "platform/profile_file.h"

namespace featherdash {

std::filesystem::path soundSettingFile() { return platform::settingsDir() / kSettingsFile; }

// A missing key falls back to 1, so the sound is on unless Sound is exactly 0.
bool readSoundSetting(const std::filesystem::path& file) {
  return platform::profileReadInt(file, "Options", "Sound", 1) != 0;
}

bool writeSoundSetting(const std::filesystem::path& file, bool on) {
  // Creates the folder first; a bare file name has no parent and skips this.
  if (file.has_parent_path() && !platform::ensureDir(file.parent_path())) return false;
  return platform::profileWriteInt(file, "Options", "Sound", on ? 1 : 0);
}

}  // namespace featherdash
