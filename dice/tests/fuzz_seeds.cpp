// Writes the seed corpus of the hall-of-fame fuzz target: scores.dat as the game creates it,
// with a few places taken, and full with a tail after the ten records.
//   writer TARGET FOLDER
#include "core/cp1252.h"
#include "core/hall_of_fame.h"

#include <cstdio>
#include <string>

namespace {

bool put(const std::string& file, const dice::HallOfFame& hall) {
  std::string error;
  if (dice::writeHall(file, hall, error)) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[2];
  dice::HallOfFame hall;
  if (!put(folder + "/scores.dat", hall)) return 1;
  const struct {
    const char* name;
    std::int32_t score;
  } games[] = {{"Zoë", 1250}, {"Big Al", 20000}, {"Fifteen letters", 800}, {"x", 1250}};
  for (const auto& g : games)
    if (int rank = dice::rankFor(hall, g.score); rank > 0)
      dice::insertScore(hall, rank, dice::toCp1252(g.name), dice::formatHallDate(2026, 12, 13, "/"), g.score);
  if (!put(folder + "/scores-played.dat", hall)) return 1;
  for (std::int32_t score = 100; score < 1100; score += 100)
    if (int rank = dice::rankFor(hall, score); rank > 0)
      dice::insertScore(hall, rank, "Player", dice::formatHallDate(1999, 1, 2, "-"), score);
  hall.tail = {0x0D, 0x0A, 0x1A};
  return put(folder + "/scores-full.dat", hall) ? 0 : 1;
}
