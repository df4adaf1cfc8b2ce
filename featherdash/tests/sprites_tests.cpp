// Sprite objects: padding, frames from cells, drawing with the transparent colour and clipping,
// animation sequences, movement with wrap and rebound, and the collision boxes.
#include "core/sprites.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace featherdash {
namespace {

using namespace test;

struct Screen {
  DisplayState d;
  Screen() {
    EXPECT_EQ(open_display(d, 640, 480, 8), 1);
    const Rect all{0, 0, 640, 480};
    attach_clip_list(d, d.back, 1, &all);
  }
  ~Screen() { close_display(d); }
};

// The pad is what widthPadFor adds to reach the next multiple of 32: 48 takes 16 to make 64, 12
// takes 20 to make 32, 33 takes 31 to make 64. Frame images keep the padded width (64 for a
// 48-wide object) and the unpadded height.
TEST(Bob, WidthPadMakesRowsAMultipleOf32) {
  const int cases[][2] = {{32, 0}, {64, 0}, {48, 16}, {12, 20}, {33, 31}, {1, 31}};
  for (const auto& c : cases) EXPECT_EQ(widthPadFor(c[0]), c[1]) << c[0];
  Screen s;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 48, 12, 2, BOB_SHOWN), 1);
  EXPECT_EQ(b.width_pad, 16);
  EXPECT_EQ(b.frames[0]->width, 64);
  EXPECT_EQ(b.frames[1]->height, 12);
  EXPECT_EQ(b.frames[2], nullptr);
}

// create_bob on an object already in use resets its position, frame, velocity and tick. With zero
// frames, every frame slot stays null.
TEST(Bob, CreationResetsEverythingAndZeroFramesMakesNoImages) {
  Screen s;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 5, 6, 32, 32, 3, BOB_SHOWN | BOB_SEQUENCED), 1);
  b.frame = 2;
  b.dx = 7;
  b.tick = 4;
  ASSERT_EQ(create_bob(&b, s.d, 1, 2, 32, 32, 0, BOB_SHOWN), 1);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(b.frame, 0);
  EXPECT_EQ(b.dx, 0);
  EXPECT_EQ(b.tick, 0);
  for (const auto& f : b.frames) EXPECT_EQ(f, nullptr);
  EXPECT_EQ(create_bob(nullptr, s.d, 0, 0, 32, 32, 1, 0), 0);
  EXPECT_EQ(create_bob(&b, s.d, 0, 0, 0, 32, 1, 0), 0) << "a frame needs a width";
}

// Each entry point checks for a null object first and returns 0 before touching the display.
TEST(Bob, OperationsOnNoObjectReturnZero) {
  Screen s;
  int seq[] = {0};
  EXPECT_EQ(destroy_bob(nullptr), 0);
  EXPECT_EQ(draw_bob(nullptr, s.d, s.d.back), 0);
  EXPECT_EQ(animate_bob(nullptr), 0);
  EXPECT_EQ(move_bob(nullptr, s.d), 0);
  EXPECT_EQ(load_bob_sequence(nullptr, 0, 1, seq), 0);
  EXPECT_EQ(set_bob_position(nullptr, 0, 0), 0);
  EXPECT_EQ(set_bob_velocity(nullptr, 0, 0), 0);
  EXPECT_EQ(set_bob_step_rate(nullptr, 0), 0);
  EXPECT_EQ(set_bob_sequence(nullptr, 0), 0);
  BOB b;
  EXPECT_EQ(bobs_collide(&b, nullptr), 0);
  EXPECT_EQ(bobs_collide(nullptr, &b), 0);
}

// In load_bob_frame, mode 0 takes cell coordinates (column 2, row 1) and mode 1 takes pixel
// coordinates. Sheet cells start at c * 33 + 1, so a line of index 0 separates them, and index 0
// is never drawn.
TEST(Bob, FramesComeFromCellsOrPixelsAndIndexZeroIsTransparent) {
  Screen s;
  PictureFile sheet;
  ASSERT_EQ(load_picture_bytes(sheet, makeSheet()), 1);
  set_palette(s.d, sheet.palette);
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 100, 100, 32, 32, 2, BOB_SHOWN | BOB_SEQUENCED), 1);
  ASSERT_EQ(load_bob_frame(&b, sheet, 0, 2, 1, 0), 1);
  EXPECT_TRUE(b.attributes & BOB_LOADED);
  ASSERT_EQ(load_bob_frame(&b, sheet, 1, 0, 0, 1), 1);  // pixel (0, 0): a grid line and a corner of cell (0, 0)

  fill_page(s.d, s.d.back, 5);
  ASSERT_EQ(draw_bob(&b, s.d, s.d.back), 1);
  EXPECT_EQ(pagePixel(s.d.back, 100, 100), cellColour(2, 1));
  EXPECT_EQ(pagePixel(s.d.back, 131, 131), cellColour(2, 1));
  EXPECT_EQ(pagePixel(s.d.back, 132, 100), 5) << "the padding is never drawn";

  b.frame = 1;
  fill_page(s.d, s.d.back, 5);
  ASSERT_EQ(draw_bob(&b, s.d, s.d.back), 1);
  EXPECT_EQ(pagePixel(s.d.back, 100, 100), 5) << "grid line pixels are index 0: transparent";
  EXPECT_EQ(pagePixel(s.d.back, 101, 101), cellColour(0, 0));

  b.frame = 2;  // never created
  // A frame slot that holds no image makes draw_bob fail rather than draw.
  EXPECT_EQ(draw_bob(&b, s.d, s.d.back), 0);
}

TEST(Bob, LoadingOutsideThePictureCopiesNothing) {
  Screen s;
  PictureFile sheet;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 1, BOB_SHOWN), 1);
  EXPECT_EQ(load_bob_frame(&b, sheet, 0, 0, 0, 0), 0) << "no picture loaded";
  ASSERT_EQ(load_picture_bytes(sheet, makeSheet()), 1);
  // Each of these frames would run past the 400 x 240 sheet. Column 12 starts at 397 and row 7 at
  // 232, so 32 more pixels overflow. In pixel mode, 369 + 32 = 401 > 400. A failed load leaves
  // BOB_LOADED clear.
  const struct {
    int column, row, mode;
  } outside[] = {{12, 0, 0}, {0, 7, 0}, {-1, 0, 0}, {kSheetWidth - 31, 0, 1}, {0, kSheetHeight - 31, 1}, {0, -1, 1}};
  for (const auto& o : outside) {
    EXPECT_EQ(load_bob_frame(&b, sheet, 0, o.column, o.row, o.mode), 0) << o.column << "," << o.row;
    EXPECT_FALSE(b.attributes & BOB_LOADED);
  }
  // Frame index 1 is past the object's single frame.
  EXPECT_EQ(load_bob_frame(&b, sheet, 1, 0, 0, 0), 0) << "no such frame image";
  EXPECT_EQ(load_bob_frame(&b, sheet, 64, 0, 0, 0), 0);
  // 368 + 32 = 400 exactly, so the right and bottom edges are inclusive.
  EXPECT_EQ(load_bob_frame(&b, sheet, 0, kSheetWidth - 32, kSheetHeight - 32, 1), 1) << "the corner fits";
}

// The 64 x 32 car at (-20, 470) covers x -20..43 and y 470..501. Only x 0..43 and y 470..479 lie
// inside the screen's clip rectangle.
TEST(Bob, DrawingIsClippedToTheScreen) {
  Screen s;
  PictureFile sheet;
  ASSERT_EQ(load_picture_bytes(sheet, makeSheet()), 1);
  BOB car;
  ASSERT_EQ(create_bob(&car, s.d, -20, 470, 64, 32, 1, BOB_SHOWN | BOB_STILL | BOB_WRAP), 1);
  ASSERT_EQ(load_bob_frame(&car, sheet, 0, 0, 6, 0), 1);
  fill_page(s.d, s.d.back, 5);
  EXPECT_EQ(draw_bob(&car, s.d, s.d.back), 1);
  EXPECT_EQ(pagePixel(s.d.back, 0, 479), 210);
  EXPECT_EQ(pagePixel(s.d.back, 43, 470), 210);
  EXPECT_EQ(pagePixel(s.d.back, 44, 470), 5);
  set_bob_position(&car, 639, 0);
  EXPECT_EQ(draw_bob(&car, s.d, s.d.back), 1);
  EXPECT_EQ(pagePixel(s.d.back, 639, 0), 210);
  // With coordinates near the int limits, clipping must reject the object without overflowing, yet
  // still report success.
  set_bob_position(&car, 2000000000, -2000000000);
  EXPECT_EQ(draw_bob(&car, s.d, s.d.back), 1) << "far away: nothing to draw";
}

// Without BOB_SHOWN, draw_bob returns 1 but writes no pixel.
TEST(Bob, HiddenObjectDrawsNothingAndSucceeds) {
  Screen s;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 1, BOB_STILL), 1);
  fill_page(s.d, s.d.back, 5);
  EXPECT_EQ(draw_bob(&b, s.d, s.d.back), 1);
  EXPECT_EQ(pagePixel(s.d.back, 0, 0), 5);
}

// The sequence is stored with a -1 terminator. At step rate 5, frame 3 stays for four calls, and
// the fifth shows element 1 (value 1). Element 2 comes on call 10. Element 0 (frame 0) appears
// only when call 15 wraps around.
TEST(Bob, NewSequenceShowsItsSecondElementFirst) {
  Screen s;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 4, BOB_SHOWN | BOB_SEQUENCED), 1);
  const int seq[] = {0, 1, 1};
  ASSERT_EQ(load_bob_sequence(&b, 0, 3, seq), 1);
  EXPECT_EQ(b.sequences[0], (std::vector<std::int32_t>{0, 1, 1, -1}));
  set_bob_step_rate(&b, 5);
  b.frame = 3;
  ASSERT_EQ(set_bob_sequence(&b, 0), 1);
  std::vector<int> frames;
  for (int i = 0; i < 15; ++i) {
    animate_bob(&b);
    frames.push_back(b.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

// With sequence {2, 3} at rate 1, the first call shows element 1 (frame 3). The next call hits the
// terminator, so the frame stays at 3 and sequence_done becomes 1.
TEST(Bob, PlayOnceStopsOnTheLastElement) {
  Screen s;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 4, BOB_SHOWN | BOB_SEQUENCED | BOB_PLAY_ONCE), 1);
  const int seq[] = {2, 3};
  load_bob_sequence(&b, 1, 2, seq);
  set_bob_step_rate(&b, 1);
  set_bob_sequence(&b, 1);
  animate_bob(&b);
  EXPECT_EQ(b.frame, 3);
  EXPECT_EQ(b.sequence_done, 0);
  for (int i = 0; i < 5; ++i) {
    animate_bob(&b);
    EXPECT_EQ(b.frame, 3);
    EXPECT_EQ(b.sequence_done, 1);
  }
  // Once play-once is cleared, the same terminator wraps back to element 0 (frame 2).
  b.attributes = BOB_SHOWN | BOB_SEQUENCED;  // without play-once it starts over
  animate_bob(&b);
  EXPECT_EQ(b.frame, 2);
  animate_bob(&b);
  EXPECT_EQ(b.frame, 3);
}

// BOB_STILL forces frame 0 even when BOB_CYCLE is set. At rate 2, cycling moves one frame every
// second call and wraps from 2 to 0.
TEST(Bob, StillAndCycleAnimation) {
  Screen s;
  BOB b;
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 3, BOB_STILL | BOB_CYCLE), 1);
  b.frame = 2;
  animate_bob(&b);
  EXPECT_EQ(b.frame, 0) << "still wins over cycle";
  b.attributes = BOB_CYCLE;
  set_bob_step_rate(&b, 2);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    animate_bob(&b);
    frames.push_back(b.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0}));
  b.attributes = 0;
  animate_bob(&b);
  EXPECT_EQ(b.frame, 0) << "no animation attribute: nothing changes";
}

TEST(Bob, MovementWrapsOrReboundsAtTheClipBounds) {
  Screen s;
  struct Case {
    int attributes, width, x, y, dx, dy;
    int xAfter, yAfter, dxAfter, dyAfter;
  };
  // With wrap, a position past the far edge jumps to minus the object's size: 639 + 3 = 642
  // becomes -32, and y 481 becomes -32. A position below minus the size jumps to 639: -34 and -66
  // both become 639. Landing exactly on 639 or -64 stays put. Rebound keeps the new position and
  // negates the velocity: 606 + 3 = 609 gives dx -3. With only BOB_SHOWN, nothing is bounded. The
  // last case steps past INT_MAX and must still wrap to -32.
  const Case cases[] = {
      {BOB_WRAP, 32, 639, 0, 3, 0, -32, 0, 3, 0},       {BOB_WRAP, 32, -31, 0, -3, 0, 639, 0, -3, 0},
      {BOB_WRAP, 32, 636, 0, 3, 0, 639, 0, 3, 0},       {BOB_WRAP, 64, -62, 64, -2, 0, -64, 64, -2, 0},
      {BOB_WRAP, 64, -64, 64, -2, 0, 639, 64, -2, 0},   {BOB_WRAP, 32, 10, 479, 0, 2, 10, -32, 0, 2},
      {BOB_REBOUND, 32, 606, 10, 3, 0, 609, 10, -3, 0}, {BOB_REBOUND, 32, 1, 10, -3, -20, -2, -10, 3, 20},
      {BOB_SHOWN, 32, 639, 0, 3, 0, 642, 0, 3, 0},      {BOB_WRAP, 32, 2147483600, 0, 1000, 0, -32, 0, 1000, 0},
  };
  for (const Case& c : cases) {
    BOB b;
    ASSERT_EQ(create_bob(&b, s.d, c.x, c.y, c.width, 32, 1, c.attributes), 1);
    set_bob_velocity(&b, c.dx, c.dy);
    ASSERT_EQ(move_bob(&b, s.d), 1);
    EXPECT_EQ(b.x, c.xAfter) << c.x << "+" << c.dx;
    EXPECT_EQ(b.y, c.yAfter) << c.y << "+" << c.dy;
    EXPECT_EQ(b.dx, c.dxAfter) << c.x << "+" << c.dx;
    EXPECT_EQ(b.dy, c.dyAfter) << c.y << "+" << c.dy;
  }
}

// Two 32-wide objects hit while their x or y differ by at most 23, under 3/4 of 32. Against the
// 64-wide one, the hit range is -48 < x < 24: its own 48 to the right plus a's 24.
TEST(Bob, CollisionBoxesReachThreeQuartersFromThePosition) {
  Screen s;
  BOB a, b, wide;
  create_bob(&a, s.d, 0, 0, 32, 32, 0, BOB_SHOWN);
  create_bob(&b, s.d, 0, 0, 32, 32, 0, 0);  // shown or not makes no difference
  create_bob(&wide, s.d, 0, 0, 64, 32, 0, BOB_SHOWN);
  const struct {
    int x, y;
    bool hit;
  } square[] = {{23, 23, true}, {-23, -23, true}, {0, 0, true},    {23, 0, true},
                {24, 0, false}, {0, 24, false},   {-24, 0, false}, {23, -24, false}};
  for (const auto& c : square) {
    set_bob_position(&b, c.x, c.y);
    EXPECT_EQ(bobs_collide(&a, &b), c.hit ? 1 : 0) << c.x << "," << c.y;
  }
  for (int x = -60; x <= 40; ++x) {
    set_bob_position(&wide, x, 0);
    EXPECT_EQ(bobs_collide(&a, &wide), (x > -48 && x < 24) ? 1 : 0) << x;
    EXPECT_EQ(bobs_collide(&wide, &a), (x > -48 && x < 24) ? 1 : 0) << x;
  }
  set_bob_position(&wide, 2147483647, 0);
  set_bob_position(&a, -2147483647 - 1, 0);
  // Positions at opposite int limits must compare as far apart, without the difference wrapping
  // around.
  EXPECT_EQ(bobs_collide(&a, &wide), 0) << "far apart, no overflow";
}

// destroy_bob nulls every frame slot and empties every sequence, so the same object can be created
// again.
TEST(Bob, DestroyReleasesFramesAndSequences) {
  Screen s;
  BOB b;
  const int seq[] = {0};
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 2, BOB_SHOWN | BOB_SEQUENCED), 1);
  load_bob_sequence(&b, 3, 1, seq);
  ASSERT_EQ(destroy_bob(&b), 1);
  for (const auto& f : b.frames) EXPECT_EQ(f, nullptr);
  for (const auto& q : b.sequences) EXPECT_TRUE(q.empty());
  ASSERT_EQ(create_bob(&b, s.d, 0, 0, 32, 32, 1, BOB_SHOWN), 1) << "created again after destruction";
  EXPECT_NE(b.frames[0], nullptr);
}

}  // namespace
}  // namespace featherdash
