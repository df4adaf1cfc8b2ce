// Fuzzes the conversion of one source: any bytes in, a valid bitmap or a refusal out.
#include "core/convert.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto out = skinconv::convertImage(std::span<const std::uint8_t>(data, size));
  if (out) {
    const std::uint32_t w = data[0] | (data[1] << 8);
    const std::uint32_t h = data[2] | (data[3] << 8);
    if (out->size() != 54 + skinconv::stride(w) * h) std::abort();
  }
  return 0;
}
