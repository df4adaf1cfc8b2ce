// Fuzzes the picture loader from memory: any bytes are refused with a reason, or give a picture
// whose every copy stays inside it.
#include "core/display.h"
#include "core/sprites.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace featherdash;
  static DisplayState* d = [] {
    auto* state = new DisplayState;
    open_display(*state, 640, 480, 8);
    return state;
  }();
  PictureFile pic;
  PictureProblem why = PictureProblem::None;
  if (!load_picture_bytes(pic, std::span<const std::uint8_t>(data, size), &why)) {
    if (pic.loaded || !pic.pixels.empty() || why == PictureProblem::None) std::abort();
    return 0;
  }
  if (why != PictureProblem::None) std::abort();
  const std::size_t expected = static_cast<std::size_t>(pic.width()) * static_cast<std::size_t>(pic.height()) *
                               static_cast<std::size_t>(pic.bits() / 8);
  if (pic.pixels.size() != expected) std::abort();

  // The game's 640 x 480 background block needs more bytes than an input holds; a block whose
  // size and place come from the input reaches the same copy from the pictures the fuzzer makes.
  const int column = size > 60 ? data[58] % 16 : 0, row = size > 60 ? data[59] % 8 : 0;
  const int blockWidth = size > 62 ? 1 + data[60] % 64 : 640, blockHeight = size > 62 ? 1 + data[61] % 48 : 480;
  PixelBlock block;
  create_pixel_block(block, column * 40, row * 60, blockWidth, blockHeight);
  if (load_pixel_block(block, pic, column, row, size > 62 ? data[62] % 2 : 1)) {
    lock_back_page(*d);
    draw_pixel_block(block, d->back_lock.pixels, d->back_lock.pitch, column % 2 == 1, d->screen_width,
                     d->screen_height);
    unlock_back_page(*d);
  }

  destroy_pixel_block(block);

  BOB bob;
  create_bob(&bob, *d, 0, 0, 48, 32, 2, BOB_SHOWN | BOB_STILL);
  load_bob_frame(&bob, pic, 0, column, row, 0);
  load_bob_frame(&bob, pic, 1, column * 7, row * 5, 1);
  draw_bob(&bob, *d, d->back);
  return 0;
}
