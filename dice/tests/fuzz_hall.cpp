// Fuzzes the hall-of-fame records: decoding, salvaging, ranking, inserting and listing a damaged
// file. A short input is refused, then padded with zeros to ten records so the fuzzer works on records.
#include "core/cp1252.h"
#include "core/game.h"
#include "core/hall_of_fame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dice::HallOfFame hall;
  std::vector<std::uint8_t> bytes(data, data + size);
  // What is salvaged from any image is a table the game could have written itself.
  int kept = -1;
  const dice::HallOfFame salvaged = dice::salvageHall(bytes, kept);
  if (kept < 0 || kept > dice::kHallPlaces || !dice::hallIsWhole(salvaged) || !salvaged.tail.empty()) std::abort();
  if (static_cast<int>(dice::hallLines(salvaged).size()) != kept + 2) std::abort();
  if (size < dice::kHallSize) {
    if (dice::decodeHall(bytes, hall)) std::abort();
    bytes.resize(dice::kHallSize, 0);
  }
  if (!dice::decodeHall(bytes, hall)) std::abort();
  const std::int32_t score = static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                       (static_cast<std::uint32_t>(bytes[3]) << 24));
  const std::string name = dice::toCp1252(std::string(reinterpret_cast<const char*>(data), size < 40 ? size : 40));
  if (int rank = dice::rankFor(hall, score); rank > 0) dice::insertScore(hall, rank, name, "01/02/2003", score);
  for (const auto& place : hall.places)
    if (place.Name().size() > 15 || place.Date().size() > 10) std::abort();
  if (dice::hallIsWhole(hall) != std::all_of(hall.places.begin(), hall.places.end(), dice::recordIsWhole)) std::abort();
  for (const auto& line : dice::hallLines(hall)) (void)line.size();
  return 0;
}
