// Fuzzes profile reading and one-key rewriting with arbitrary file contents.
#include "platform/profile_file.h"
#include "platform/save_file.h"

#include <cstdint>
#include <filesystem>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fuzz_profile_" + std::to_string(::getpid()) + ".ini");
  platform::saveFile(file, std::span<const std::uint8_t>(data, size));
  platform::profileReadInt(file, "Options", "MinBet", 10);
  platform::profileReadString(file, "Betting", "ComeOut", "");
  platform::profileWriteInt(file, "Options", "Sounds", 1);
  platform::profileReadInt(file, "options", "sounds", 0);
  return 0;
}
