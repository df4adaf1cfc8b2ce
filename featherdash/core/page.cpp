// Pages of palette indices and the colour-keyed copy between them.
#include "core/page.h"

#include <algorithm>
#include <cstring>

namespace featherdash {

Page::Page(int width, int height, const PageColours* colours)
    : width(width), height(height), pitch((width + 3) & ~3), colours(colours) {
  pixels.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
}

void fillPage(Page& page, std::uint8_t index) {
  for (int y = 0; y < page.height; ++y) std::memset(page.row(y), index, static_cast<std::size_t>(page.width));
}

namespace {

// One row: eight pixels at a time, each byte of the frame over the old one unless it is 0, without a
// branch a pixel; then what is left, one by one.
void drawRowKeyed(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  std::size_t c = 0;
  for (; c + 8 <= count; c += 8) {
    std::uint64_t frame, page;
    std::memcpy(&frame, in + c, 8);
    std::memcpy(&page, out + c, 8);
    // The top bit of every byte that is 0 in the frame, and no other bit; then all of that byte.
    const std::uint64_t clear = ~(((frame & kLow7) + kLow7) | frame | kLow7);
    const std::uint64_t keep = (clear >> 7) * 0xFF;
    const std::uint64_t drawn = (frame & ~keep) | (page & keep);
    std::memcpy(out + c, &drawn, 8);
  }
  for (; c < count; ++c)
    if (in[c]) out[c] = in[c];
}

}  // namespace

void drawKeyed(const Page& source, int w, int h, Page& target, int x, int y, const Rect& clip) {
  w = std::min(w, source.width);
  h = std::min(h, source.height);
  // The part of the target that may be written: the clip rectangle within the target's edges.
  // Wide arithmetic: a sprite's position may be anywhere an int goes.
  const long long left = std::max(0, clip.x), top = std::max(0, clip.y);
  const long long right = std::min(static_cast<long long>(target.width), static_cast<long long>(clip.x) + clip.w);
  const long long bottom = std::min(static_cast<long long>(target.height), static_cast<long long>(clip.y) + clip.h);
  const long long x0 = std::max<long long>(x, left), y0 = std::max<long long>(y, top);
  const long long x1 = std::min(static_cast<long long>(x) + w, right),
                  y1 = std::min(static_cast<long long>(y) + h, bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const auto columns = static_cast<std::size_t>(x1 - x0);
  for (long long row = y0; row < y1; ++row) {
    const std::uint8_t* in = source.row(static_cast<int>(row - y)) + (x0 - x);
    std::uint8_t* out = target.row(static_cast<int>(row)) + x0;
    drawRowKeyed(in, out, columns);
  }
}

}  // namespace featherdash
