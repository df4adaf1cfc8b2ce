// Fuzzes the hall-of-fame records: decoding, ranking, inserting and listing a damaged file.
#include "core/cp1252.h"
#include "core/game.h"
#include "core/hall_of_fame.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dice::HallOfFame hall;
  if (!dice::decodeHall(std::span<const std::uint8_t>(data, size), hall)) return 0;
  const std::int32_t score = size >= 4 ? static_cast<std::int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) |
                                                                   (static_cast<std::uint32_t>(data[3]) << 24))
                                       : 1;
  const std::string name = dice::toCp1252(std::string(reinterpret_cast<const char*>(data), size < 40 ? size : 40));
  if (int rank = dice::rankFor(hall, score); rank > 0) dice::insertScore(hall, rank, name, "01/02/2003", score);
  for (const auto& line : dice::hallLines(hall)) (void)line.size();
  return 0;
}
