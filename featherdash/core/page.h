// The game's own pictures in memory: 8-bit pages of palette indices, which the display's two pages
// and every sprite frame are, the colours they are shown in, and the colour-keyed, clipped copy
// that draws a sprite frame onto a page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace featherdash {

inline constexpr std::uint8_t kPcNoCollapse = 4;

struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};
using Palette = std::array<PaletteEntry, 256>;

// The colours of every page of one display. `version` moves on with every change, even to the
// same colours, so that whoever maps them to a screen's colours knows when to map them again.
struct PageColours {
  Palette entries{};
  std::uint32_t version = 0;
};

// A rectangle of pixels: its top-left corner and its size.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Memory for pixels from calloc, and pixels made without writing them: memory that large comes
// zeroed from the system, and a page's memory is then first touched when it is drawn on, not when
// it is made (at start, before the window shows). Only for buffers sized once, when made: pixels
// added later to a buffer that once held others would keep the old values.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  template <typename U>
  void construct(U*) {}  // already zero
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  bool operator==(const ZeroedAllocator&) const = default;
};
using PagePixels = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;

// width x height palette indices, row by row `pitch` bytes apart (the width rounded up to whole
// four-byte words, as pages always were), all 0 when made. Index 0 is a sprite frame's
// transparent colour.
struct Page {
  int width = 0, height = 0, pitch = 0;
  PagePixels pixels;
  const PageColours* colours = nullptr;  // shared with the display; none for a page never shown

  Page() = default;
  Page(int width, int height, const PageColours* colours);

  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch; }
  const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// Every pixel inside the page set to one index.
void fillPage(Page& page, std::uint8_t index);

// Copies the w x h top-left part of `source` (no more than it holds) onto `target` with its corner
// at (x, y), leaving out the pixels of index 0 and whatever falls outside `clip` or the target.
void drawKeyed(const Page& source, int w, int h, Page& target, int x, int y, const Rect& clip);

}  // namespace featherdash
