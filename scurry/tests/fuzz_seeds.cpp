// Writes the seed corpora of the scurry fuzz targets: score tables as the game leaves them, and
// every maze of level.lvl on its own (the level target plays one maze at a time).
//   writer TARGET FOLDER [level.lvl]
#include "core/level.h"
#include "core/scores.h"
#include "platform/save_file.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool put(const std::string& folder, const std::string& name, std::span<const std::uint8_t> bytes) {
  if (platform::saveFile(folder + "/" + name, bytes)) return true;
  std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
  return false;
}

bool writeScoreSeeds(const std::string& folder) {
  using namespace scurry;
  auto fresh = defaultTable();
  auto played = defaultTable();
  const std::pair<std::int32_t, int> games[] = {{2450, 12}, {990, 6}, {990, 7}, {130, 1}};
  for (const auto& [score, level] : games)
    if (auto p = scorePosition(played, score, level)) {
      insertScore(played, *p, score, level);
      played[static_cast<std::size_t>(*p)].setName(level > 6 ? "Ratcatcher Anne" : "zz");
    }
  auto full = played;
  full[0].setName("eighteen letters!!");
  full[9].score = 0;
  return put(folder, "scurry.dat", encodeTable(fresh)) && put(folder, "scurry-played.dat", encodeTable(played)) &&
         put(folder, "scurry-full.dat", encodeTable(full));
}

bool writeMazeSeeds(const std::string& folder, const char* levelFile) {
  using namespace scurry;
  LevelTable levels;
  if (!loadLevels(levelFile, levels)) {
    std::fprintf(stderr, "cannot read %s\n", levelFile);
    return false;
  }
  // Every maze, followed by bytes that mean "no score showing" until the input's length picks
  // the maze's own level (the target plays a maze at level length mod 40).
  for (int level = 0; level < kLevelCount; ++level) {
    const Maze& m = levelMaze(levels, level);
    std::vector<std::uint8_t> bytes(m.cells.begin(), m.cells.end());
    while (static_cast<int>(bytes.size() % kLevelCount) != level) bytes.push_back(6);
    if (!put(folder, "maze" + std::to_string(level + 1) + ".bin", bytes)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER [level.lvl]\n", argv[0]);
    return 2;
  }
  const std::string_view target = argv[1];
  if (target == "fuzz_scurry_scores") return writeScoreSeeds(argv[2]) ? 0 : 1;
  if (target == "fuzz_scurry_levels" && argc == 4) return writeMazeSeeds(argv[2], argv[3]) ? 0 : 1;
  std::fprintf(stderr, "no seeds for %s\n", argv[1]);
  return 2;
}
