// Pages of palette indices and the colour-keyed copy between them.
#include "core/page.h"

#include <algorithm>
#include <cstring>

namespace featherdash {

Page::Page(int width, int height, const PageColours* colours)
    : width(width), height(height), pitch((width + 3) & ~3), colours(colours) {
  pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), 0);
}

void fillPage(Page& page, std::uint8_t index) {
  for (int y = 0; y < page.height; ++y) std::memset(page.row(y), index, static_cast<std::size_t>(page.width));
}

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
    // Every byte is written, the old one again where the new one is transparent: a loop without a
    // branch that the compiler turns into a few vector instructions for a row.
    for (std::size_t c = 0; c < columns; ++c) out[c] = in[c] ? in[c] : out[c];
  }
}

}  // namespace featherdash
