// Fuzzes the conversion of one source: any bytes in, a valid bitmap or a refusal out. The input
// is then also taken as a picture whose header is made to fit its size, so the pixel rows are
// converted and checked rather than refused at the size check.
#include "core/convert.h"

#include <cstdlib>
#include <vector>

namespace {

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Headers, padding and every pixel of a result against its source.
void check(const std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& out) {
  const std::uint32_t w = src[0] | (src[1] << 8);
  const std::uint32_t h = src[2] | (src[3] << 8);
  const std::uint64_t rowBytes = skinconv::stride(w);
  if (out.size() != 54 + rowBytes * h) std::abort();
  if (out[0] != 'B' || out[1] != 'M' || u32At(out, 2) != out.size() || u32At(out, 10) != 54 || u32At(out, 18) != w ||
      u32At(out, 22) != h || out[28] != 24)
    std::abort();
  for (std::uint32_t r = 0; r < h; ++r) {
    const std::uint8_t* row = out.data() + 54 + (h - 1 - r) * rowBytes;  // source row r, stored bottom-up
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::size_t at = 8 + (std::size_t{r} * w + x) * 2;
      const unsigned word = src[at] | (src[at + 1] << 8);
      if (row[3 * x] != ((word & 0x1F) << 3) || row[3 * x + 1] != (((word >> 5) & 0x3F) << 2) ||
          row[3 * x + 2] != ((word >> 11) << 3))
        std::abort();
    }
    for (std::uint64_t pad = 3 * w; pad < rowBytes; ++pad)
      if (row[pad] != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> src(data, data + size);
  if (auto out = skinconv::convertImage(src)) check(src, *out);
  if (size < 10) return 0;

  const std::uint16_t width = static_cast<std::uint16_t>(1 + data[0] % 67);
  const std::size_t pixels = (size - 8) / 2;
  const auto height = static_cast<std::uint16_t>(pixels / width);
  if (height == 0) return 0;
  src.resize(8 + std::size_t{width} * height * 2);
  src[0] = static_cast<std::uint8_t>(width);
  src[1] = 0;
  src[2] = static_cast<std::uint8_t>(height);
  src[3] = static_cast<std::uint8_t>(height >> 8);
  auto out = skinconv::convertImage(src);
  if (!out) std::abort();
  check(src, *out);
  return 0;
}
