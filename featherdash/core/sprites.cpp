// Sprite objects: frames of palette indices drawn onto the display's pages with index 0 left out.
#include "core/sprites.h"

#include "core/geometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace featherdash {

namespace {

// Clamps a result computed in 64 bits back into int32, for positions and negated velocities.
std::int32_t saturate(long long v) { return static_cast<std::int32_t>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Frees every frame page and returns the sequences' storage, leaving the record's other fields
// alone.
void releaseAll(BOB& b) {
  for (auto& frame : b.frames) frame.reset();
  for (auto& seq : b.sequences) {
    seq.clear();
    seq.shrink_to_fit();
  }
}

}  // namespace

// Pads the frame width up to a multiple of 32: width 40 gets 24, making 64-pixel rows; width 64
// gets none.
int widthPadFor(int width) { return width % 32 != 0 ? 32 - width % 32 : 0; }

// Releases any earlier frames first, so a BOB can be created again in place. Fields are set before
// the size check, so a refused BOB still has status 1 but no frames; a frame count of 0 or less
// makes none and succeeds.
int create_bob(BOB* bob, DisplayState&, int x, int y, int width, int height, int frame_count, int attributes) {
  if (!bob) return 0;
  releaseAll(*bob);
  bob->attributes = attributes;
  bob->frame_count = std::min(frame_count, kMaxBobFrames);
  bob->x = x;
  bob->y = y;
  bob->width = width;
  bob->height = height;
  bob->status = 1;
  bob->sequence_done = 0;
  bob->frame = bob->sequence = bob->tick = bob->step = bob->ticks_per_step = 0;
  bob->dx = bob->dy = 0;
  bob->width_pad = widthPadFor(width);
  // The "Create BOB" diagnostic is not written: the game never opens an error log.
  if (bob->frame_count > 0 && (width < 1 || height < 1 || width > kMaxBobSide || height > kMaxBobSide)) return 0;
  // Frames are drawn in the display's colours, but never shown by themselves: they need no palette.
  for (int i = 0; i < bob->frame_count; ++i)
    bob->frames[static_cast<std::size_t>(i)] = std::make_unique<Page>(width + bob->width_pad, height, nullptr);
  return 1;
}

int destroy_bob(BOB* bob) {
  if (!bob) return 0;
  releaseAll(*bob);
  // Status 0 marks the slot as holding no sprite.
  bob->status = 0;
  bob->attributes = 0;
  bob->frame_count = 0;
  return 1;
}

// Hidden or off-page sprites return 1 as drawn; only a null argument, a frame index out of range
// or a missing frame gives 0. The back page with a clipper is drawn once per clip rectangle, any
// other page clipped to its own edges.
int draw_bob(BOB* bob, DisplayState& d, Page* page) {
  if (!bob || !page) return 0;
  if (!(bob->attributes & BOB_SHOWN)) return 1;
  if (bob->frame < 0 || bob->frame >= kMaxBobFrames) return 0;
  const Page* image = bob->frames[static_cast<std::size_t>(bob->frame)].get();
  if (!image) return 0;
  // Positions far off the page cannot reach it.
  if (bob->x > page->width || bob->y > page->height || bob->x < -bob->width || bob->y < -bob->height) return 1;
  if (page != d.back || !d.clipper) {
    drawKeyed(*image, bob->width, bob->height, *page, bob->x, bob->y, Rect{0, 0, page->width, page->height});
    return 1;
  }
  for (const Rect& clip : d.clip_list) drawKeyed(*image, bob->width, bob->height, *page, bob->x, bob->y, clip);
  return 1;
}

int load_bob_frame(BOB* bob, const PictureFile& picture, int frame, int column, int row, int mode) {
  if (!bob || frame < 0 || frame >= kMaxBobFrames) return 0;
  Page* image = bob->frames[static_cast<std::size_t>(frame)].get();
  if (!image) return 0;
  long long x = column, y = row;
  // Mode 0 reads column and row as cell indices, any other mode as pixel coordinates.
  if (mode == 0) {
    x = cellX<long long>(column, bob->width);
    y = cellY<long long>(row, bob->height);
  }
  if (!pictureHolds(picture, x, y, bob->width, bob->height)) return 0;
  const std::size_t stride = static_cast<std::size_t>(picture.width());
  // Copies width bytes per row; the pad columns are never written here, so they stay 0 from
  // creation.
  for (int r = 0; r < bob->height; ++r)
    std::memcpy(image->row(r),
                &picture.pixels[(static_cast<std::size_t>(y) + static_cast<std::size_t>(r)) * stride +
                                static_cast<std::size_t>(x)],
                static_cast<std::size_t>(bob->width));
  bob->attributes |= BOB_LOADED;
  return 1;
}

int animate_bob(BOB* bob) {
  if (!bob) return 0;
  // STILL wins over CYCLE, and CYCLE over SEQUENCED, when several are set.
  if (bob->attributes & BOB_STILL) {
    bob->frame = 0;
  } else if (bob->attributes & BOB_CYCLE) {
    // With ticks_per_step 0 or 1 the frame moves on at every call.
    if (++bob->tick >= bob->ticks_per_step) {
      bob->tick = 0;
      if (++bob->frame >= bob->frame_count) bob->frame = 0;
    }
  } else if (bob->attributes & BOB_SEQUENCED) {
    if (bob->sequence < 0 || bob->sequence >= kMaxBobSequences) return 0;
    const auto& seq = bob->sequences[static_cast<std::size_t>(bob->sequence)];
    if (seq.empty()) return 1;  // nothing to play: the picture stays
    if (++bob->tick >= bob->ticks_per_step) {
      bob->tick = 0;
      ++bob->step;
      if (bob->step < 0 || static_cast<std::size_t>(bob->step) >= seq.size())
        bob->step = static_cast<std::int32_t>(seq.size()) - 1;
      bob->frame = seq[static_cast<std::size_t>(bob->step)];
      // Reaching the -1 terminator either holds the last real frame and sets sequence_done (play
      // once) or restarts: for {3, 5} stored as {3, 5, -1}, step 2 loops back to frame 3.
      if (bob->frame == -1) {
        if (bob->attributes & BOB_PLAY_ONCE) {
          bob->sequence_done = 1;
          bob->step = std::max(0, bob->step - 1);
          bob->frame = seq[static_cast<std::size_t>(bob->step)];
        } else {
          bob->step = 0;
          bob->frame = seq[0];
        }
      }
    }
  }
  return 1;
}

int move_bob(BOB* bob, const DisplayState& d) {
  if (!bob) return 0;
  long long x = static_cast<long long>(bob->x) + bob->dx;
  long long y = static_cast<long long>(bob->y) + bob->dy;
  if (bob->attributes & BOB_WRAP) {
    // Wrapping places the sprite just off the opposite edge: with min_clip_x 0 and width 40,
    // passing max_clip_x sets x to -40.
    if (x > d.max_clip_x)
      x = static_cast<long long>(d.min_clip_x) - bob->width;
    else if (x < static_cast<long long>(d.min_clip_x) - bob->width)
      x = d.max_clip_x;
    if (y > d.max_clip_y)
      y = static_cast<long long>(d.min_clip_y) - bob->height;
    else if (y < static_cast<long long>(d.min_clip_y) - bob->height)
      y = d.max_clip_y;
  } else if (bob->attributes & BOB_REBOUND) {
    // Rebound only reverses the velocity; this call still moves by the old one, computed above.
    if (x > static_cast<long long>(d.max_clip_x) - bob->width || x < d.min_clip_x)
      bob->dx = saturate(-static_cast<long long>(bob->dx));
    if (y > static_cast<long long>(d.max_clip_y) - bob->height || y < d.min_clip_y)
      bob->dy = saturate(-static_cast<long long>(bob->dy));
  }
  bob->x = saturate(x);
  bob->y = saturate(y);
  return 1;
}

int load_bob_sequence(BOB* bob, int index, int count, const int* frames) {
  if (!bob || index < 0 || index >= kMaxBobSequences || count < 0 || (count > 0 && !frames)) return 0;
  auto& seq = bob->sequences[static_cast<std::size_t>(index)];
  // A count of 0 stores only the -1 terminator.
  seq.assign(frames, frames + count);
  seq.push_back(-1);
  return 1;
}

int set_bob_position(BOB* bob, int x, int y) {
  if (!bob) return 0;
  bob->x = x;
  bob->y = y;
  return 1;
}

int set_bob_velocity(BOB* bob, int dx, int dy) {
  if (!bob) return 0;
  bob->dx = dx;
  bob->dy = dy;
  return 1;
}

int set_bob_step_rate(BOB* bob, int ticks) {
  if (!bob) return 0;
  bob->ticks_per_step = ticks;
  return 1;
}

int set_bob_sequence(BOB* bob, int index) {
  if (!bob || index < 0 || index >= kMaxBobSequences) return 0;
  // Restarts the step but not the tick or the frame shown.
  bob->sequence = index;
  bob->step = 0;
  return 1;
}

int bobs_collide(const BOB* a, const BOB* b) {
  if (!a || !b) return 0;
  // Each sprite counts as a box of half its size less an eighth, measured from x plus that amount:
  // for width 32 that is 12. Two 32-wide sprites at x 0 and 23 overlap horizontally (23 < 24); at
  // 24 they do not.
  const long long rwa = (a->width >> 1) - (a->width >> 3), rha = (a->height >> 1) - (a->height >> 3);
  const long long rwb = (b->width >> 1) - (b->width >> 3), rhb = (b->height >> 1) - (b->height >> 3);
  const long long ddx = (static_cast<long long>(b->x) + rwb) - (static_cast<long long>(a->x) + rwa);
  const long long ddy = (static_cast<long long>(b->y) + rhb) - (static_cast<long long>(a->y) + rha);
  return std::llabs(ddx) < rwa + rwb && std::llabs(ddy) < rha + rhb ? 1 : 0;
}

}  // namespace featherdash
