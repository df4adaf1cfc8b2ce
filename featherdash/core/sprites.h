// Sprite objects (BOB): frame images keyed on palette index 0, animation sequences, movement with
// edge wrapping or rebound, and the collision test that decides every hit in the game.
#pragma once

#include "core/display.h"
#include "core/page.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace featherdash {

inline constexpr std::int32_t BOB_STILL = 0x01;
inline constexpr std::int32_t BOB_CYCLE = 0x02;
inline constexpr std::int32_t BOB_SEQUENCED = 0x04;
inline constexpr std::int32_t BOB_PLAY_ONCE = 0x08;
inline constexpr std::int32_t BOB_SHOWN = 0x10;
inline constexpr std::int32_t BOB_REBOUND = 0x20;
inline constexpr std::int32_t BOB_WRAP = 0x40;
inline constexpr std::int32_t BOB_LOADED = 0x80;

inline constexpr int kMaxBobFrames = 64;
inline constexpr int kMaxBobSequences = 16;
// Larger frames than this are refused: no picture of the game comes near it.
inline constexpr int kMaxBobSide = 1024;

struct BOB {
  std::int32_t status = 0;
  std::int32_t sequence_done = 0;
  std::int32_t attributes = 0;
  std::int32_t x = 0, y = 0;
  std::int32_t dx = 0, dy = 0;
  std::int32_t width = 0, height = 0;
  std::int32_t width_pad = 0;
  // The record's four general counters and 32 scratch words are left out: the game uses none.
  std::int32_t frame = 0;
  std::int32_t frame_count = 0;
  std::int32_t sequence = 0;
  std::int32_t tick = 0;
  std::int32_t step = 0;
  std::int32_t ticks_per_step = 0;
  std::array<std::vector<std::int32_t>, kMaxBobSequences> sequences;  // each ends with -1; empty = none
  std::array<std::unique_ptr<Page>, kMaxBobFrames> frames;            // each (width + width_pad) x height; none = empty

  BOB() = default;
  BOB(const BOB&) = delete;
  BOB& operator=(const BOB&) = delete;
};

int widthPadFor(int width);

// Frames are pages in memory: there is no video memory to ask for, so no memory flags.
int create_bob(BOB* bob, DisplayState& d, int x, int y, int width, int height, int frame_count, int attributes);
int destroy_bob(BOB* bob);
int draw_bob(BOB* bob, DisplayState& d, Page* page);
int load_bob_frame(BOB* bob, const PictureFile& picture, int frame, int column, int row, int mode);
int animate_bob(BOB* bob);
int move_bob(BOB* bob, const DisplayState& d);
int load_bob_sequence(BOB* bob, int index, int count, const int* frames);
int set_bob_position(BOB* bob, int x, int y);
int set_bob_velocity(BOB* bob, int dx, int dy);
int set_bob_step_rate(BOB* bob, int ticks);
int set_bob_sequence(BOB* bob, int index);
int bobs_collide(const BOB* a, const BOB* b);

}  // namespace featherdash
