// Fuzzes the picture loader: any bytes are refused or give a picture whose every copy stays
// inside it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/display.h"
#include "core/sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace featherdash;
  static DisplayState* d = [] {
    auto* state = new DisplayState;
    open_display(*state, 640, 480, 8);
    return state;
  }();
  PictureFile pic;
  if (!load_picture_bytes(pic, std::span<const std::uint8_t>(data, size))) {
    if (pic.loaded || !pic.pixels.empty()) std::abort();
    return 0;
  }
  const std::size_t expected = static_cast<std::size_t>(pic.width()) * static_cast<std::size_t>(pic.height()) *
                               static_cast<std::size_t>(pic.bits() / 8);
  if (pic.pixels.size() != expected) std::abort();
  PixelBlock block;
  create_pixel_block(block, 0, 0, 640, 480);
  load_pixel_block(block, pic, 0, 0, 1);
  BOB bob;
  create_bob(&bob, *d, 0, 0, 48, 32, 2, BOB_SHOWN | BOB_STILL);
  const int column = size > 60 ? data[58] % 16 : 0, row = size > 60 ? data[59] % 8 : 0;
  load_bob_frame(&bob, pic, 0, column, row, 0);
  load_bob_frame(&bob, pic, 1, column * 7, row * 5, 1);
  draw_bob(&bob, *d, d->back);
  return 0;
}
