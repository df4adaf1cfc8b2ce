// Writes the score table the game comes with (scurry.dat), by the game's own rules and saving.
//   scurry_default_table TABLE [RUN_TABLE...]
// TABLE is always written afresh (it is installed); each RUN_TABLE only when it does not exist
// yet, so the scores of games played in a run folder stay.
#include "core/scores.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scurry_default_table TABLE [RUN_TABLE...]\n");
    return 2;
  }
  const scurry::HighScoreTable table = scurry::defaultTable();
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    std::error_code ec;
    if (i > 1 && std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!scurry::saveTable(file, table)) {
      std::fprintf(stderr, "scurry_default_table: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
