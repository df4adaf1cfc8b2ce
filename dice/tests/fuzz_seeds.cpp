// Writes the seed corpus of the hall-of-fame fuzz target: scores.dat as the game creates it,
// with a few places taken, and full with a tail after the ten records; and damaged ones: cut short,
// a name length past its field, a control character in a date, random bytes.
//   writer TARGET FOLDER
#include "core/cp1252.h"
#include "core/hall_of_fame.h"
#include "platform/save_file.h"

#include <cstdio>
#include <string>
#include <vector>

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
  if (!put(folder + "/scores-full.dat", hall)) return 1;

  hall.tail.clear();
  std::vector<std::uint8_t> image;
  for (const auto& place : hall.places) image.insert(image.end(), place.raw.begin(), place.raw.end());
  std::vector<std::uint8_t> cut(image.begin(), image.begin() + 100);
  std::vector<std::uint8_t> longName = image, controlDate = image, random(dice::kHallSize);
  longName[32] = 200;
  controlDate[17 + 2] = 0x07;
  std::uint32_t x = 2026;
  for (auto& b : random) b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 24);
  const struct {
    const char* name;
    const std::vector<std::uint8_t>& bytes;
  } damaged[] = {{"scores-cut.dat", cut},
                 {"scores-long-name.dat", longName},
                 {"scores-control-date.dat", controlDate},
                 {"scores-random.dat", random}};
  for (const auto& d : damaged) {
    if (!platform::saveFile(folder + "/" + d.name, std::span<const std::uint8_t>(d.bytes))) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), d.name);
      return 1;
    }
  }
  return 0;
}
