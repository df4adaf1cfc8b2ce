// Fuzzes scurry.dat: any bytes decode within their entries, and entering a score keeps order.
// A short input is refused, then padded with zeros to a whole table and decoded.
#include "core/scores.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  using namespace scurry;
  if (size < static_cast<std::size_t>(kTableBytes) && decodeTable(std::span<const std::uint8_t>(input, size)))
    std::abort();
  std::vector<std::uint8_t> padded(input, input + size);
  if (padded.size() < static_cast<std::size_t>(kTableBytes)) padded.resize(kTableBytes, 0);
  const std::uint8_t* data = padded.data();
  size = padded.size();
  auto table = decodeTable(padded);
  if (!table) std::abort();
  for (const auto& e : *table)
    if (e.nameText().size() > static_cast<std::size_t>(kNameBytes)) std::abort();
  const bool valid = tableIsValid(*table);
  const auto bytes = encodeTable(*table);
  for (int i = 0; i < kTableBytes; ++i)
    if (bytes[static_cast<std::size_t>(i)] != data[i]) std::abort();
  if (valid) {
    const std::int32_t score = size > kTableBytes ? data[kTableBytes] * 7 : 0;
    if (auto p = scorePosition(*table, score, 3)) {
      insertScore(*table, *p, score, 3);
      (*table)[static_cast<std::size_t>(*p)].setName("fuzz");
      if (!tableIsValid(*table)) std::abort();
    }
  }
  return 0;
}
