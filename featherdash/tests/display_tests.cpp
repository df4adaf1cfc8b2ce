// Pages, palette, picture loading and its refusals, cell addressing, the background block, text
// and the frame clock.
#include "core/display.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace featherdash {
namespace {

using namespace test;

// Four ramps of 64 entries each stepping by 4: entry 63 is red 63*4 = 252, entry 100 is green
// (100-64)*4 = 144, entry 130 blue (130-128)*4 = 8, entry 255 grey 63*4 = 252.
TEST(Display, StartPaletteRampsRedGreenBlueAndGrey) {
  const Palette p = startPalette();
  EXPECT_EQ(p[0], (PaletteEntry{0, 0, 0, 4}));
  EXPECT_EQ(p[63], (PaletteEntry{252, 0, 0, 4}));
  EXPECT_EQ(p[64], (PaletteEntry{0, 0, 0, 4}));
  EXPECT_EQ(p[100], (PaletteEntry{0, 144, 0, 4}));
  EXPECT_EQ(p[130], (PaletteEntry{0, 0, 8, 4}));
  EXPECT_EQ(p[255], (PaletteEntry{252, 252, 252, 4}));
}

TEST(Display, OpensTwoBlackPagesSharingOnePalette) {
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  EXPECT_EQ(d.screen_width, 640);
  EXPECT_EQ(d.screen_height, 480);
  EXPECT_EQ(d.screen_bits, 8);
  ASSERT_TRUE(d.primary && d.back);
  // Both pages point at the one palette object the display owns.
  EXPECT_EQ(d.primary->colours, d.back->colours);
  EXPECT_EQ(d.primary->colours, d.palette_object.get());
  // A fresh page is all index 0, black.
  EXPECT_EQ(pagePixel(d.back, 639, 479), 0);
  fill_page(d, d.back, 9);
  EXPECT_EQ(pagePixel(d.back, 320, 200), 9);
  close_display(d);
  // Closing releases the pages and nulls their pointers.
  EXPECT_EQ(d.primary, nullptr);
}

TEST(Display, FlipRefusedWhileLockedAndSwapsPagesOtherwise) {
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  Page* back = d.back;
  ASSERT_EQ(lock_back_page(d), 1);
  EXPECT_NE(d.back_lock.pixels, nullptr);
  EXPECT_EQ(d.back_lock.pitch, back->pitch);
  EXPECT_EQ(lock_back_page(d), 1) << "locking twice does nothing";
  // A flip fails while the back page is locked and leaves the pages as they were.
  EXPECT_EQ(flip_pages(d), 0);
  EXPECT_EQ(d.back, back) << "no flip while locked";
  EXPECT_EQ(unlock_back_page(d), 1);
  EXPECT_EQ(d.back_lock.pixels, nullptr);
  EXPECT_EQ(unlock_back_page(d), 0) << "not locked";
  EXPECT_EQ(flip_pages(d), 1);
  // After a flip the former back page is the one shown.
  EXPECT_EQ(d.primary, back);
  close_display(d);
}

// Fails its first failFirst calls and succeeds after them; the default of 1000 outlasts the flip's
// retries, as the next test shows by counting exactly kFlipAttempts calls.
struct FailingPresenter : Presenter {
  int calls = 0;
  int failFirst = 1000;
  bool present(const Page&) override { return ++calls > failFirst; }
};

TEST(Display, FlipThatKeepsFailingSkipsTheFrameInsteadOfHanging) {
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  FailingPresenter always;
  d.presenter = &always;
  EXPECT_EQ(flip_pages(d), 0);
  EXPECT_EQ(always.calls, kFlipAttempts);
  // Giving up returns 0 and counts the frame as skipped instead of retrying forever.
  EXPECT_EQ(d.skippedFlips, 1);
  FailingPresenter once;
  once.failFirst = 1;
  d.presenter = &once;
  // failFirst 1: call 1 fails, call 2 succeeds within the retries.
  EXPECT_EQ(flip_pages(d), 1) << "a passing failure is retried";
  EXPECT_EQ(once.calls, 2);
  // Cleared before close so the display keeps no pointer to the test's local presenters.
  d.presenter = nullptr;
  close_display(d);
}

TEST(Display, SetPaletteLoadsAllEntriesIntoThePages) {
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  Palette p{};
  p[17] = {1, 2, 3, 4};
  p[255] = {255, 255, 255, 4};
  // The colours are copied both into the display's palette and into the shared object the pages
  // read.
  ASSERT_EQ(set_palette(d, p), 1);
  EXPECT_EQ(d.palette[17], (PaletteEntry{1, 2, 3, 4}));
  const std::uint32_t version = d.back->colours->version;
  EXPECT_EQ(d.back->colours->entries[17], (PaletteEntry{1, 2, 3, 4}));
  ASSERT_EQ(set_palette(d, p), 1);
  // Each call bumps the version even for identical colours; the present benchmark relies on this
  // to force every pixel to be written.
  EXPECT_NE(d.back->colours->version, version) << "the same colours again count as new";
  close_display(d);
}

TEST(Display, TextIsDrawnInTheNearestPaletteEntryAndClippedToThePage) {
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  Palette p{};
  p[3] = {250, 250, 250, 4};
  p[4] = {200, 0, 0, 4};
  set_palette(d, p);
  // With the rest of the palette zero, (250,250,250) is nearest to white and (200,0,0) nearest to
  // a red with a little green and blue.
  EXPECT_EQ(nearestPaletteIndex(p, 0xFFFFFF), 3);
  EXPECT_EQ(nearestPaletteIndex(p, 0xFF1010), 4);
  // Glyph columns start at x 10, so stem column 2 is x 12; y 23 is the glyph's fourth row.
  ASSERT_EQ(draw_text(d, "I", 10, 20, 0xFFFFFF, d.back), 1);
  // The I glyph has its stem in column 2.
  EXPECT_EQ(pagePixel(d.back, 12, 23), 3);
  EXPECT_EQ(pagePixel(d.back, 10, 23), 0) << "the background stays";
  // A string starting at (630, 476) runs past both the right and bottom edges; it is clipped and
  // still counts as drawn.
  EXPECT_EQ(draw_text(d, "Score: 123456789", 630, 476, 0xFFFFFF, d.back), 1) << "clipped, no overrun";
  EXPECT_EQ(draw_text(d, nullptr, 0, 0, 0, d.back), 0);
  close_display(d);
}

// Entry 5 at (10,10,10) is nearest black, ahead of entry 0 at (0,0,200), so the ring takes index
// 5.
TEST(Display, TextHasAOnePixelRingInTheDarkestColour) {
  DisplayState d;
  ASSERT_EQ(open_display(d, 640, 480, 8), 1);
  Palette p{};
  p.fill({128, 128, 128, 4});
  p[0] = {0, 0, 200, 4};  // not black: the ring takes the entry nearest to black, wherever it is
  p[3] = {255, 255, 255, 4};
  p[5] = {10, 10, 10, 4};
  p[9] = {250, 250, 250, 4};  // light art under the text
  set_palette(d, p);
  fill_page(d, d.back, 9);
  ASSERT_EQ(draw_text(d, "I", 10, 20, 0xFFFFFF, d.back), 1);
  // The I: a bar of columns 1-3 on rows 0 and 6, the stem in column 2 between them.
  const struct {
    int x, y, want;
    const char* what;
  } cases[] = {
      {12, 23, 3, "the stem keeps its colour"},
      {11, 20, 3, "the top bar"},
      {11, 23, 5, "left of the stem"},
      {13, 23, 5, "right of the stem"},
      {10, 20, 5, "left of the top bar"},
      {10, 19, 5, "diagonally above the bar's corner"},
      {12, 19, 5, "above the top bar"},
      {12, 27, 5, "below the bottom bar"},
      {14, 27, 5, "diagonally below the bar's end"},
      {10, 23, 9, "two pixels from the stem"},
      {9, 20, 9, "two pixels left of the bar"},
      {12, 18, 9, "two pixels above the bar"},
      {15, 23, 9, "beyond the ring"},
  };
  // Ring pixels touch the glyph, diagonals included; pixels two away keep the background 9.
  for (const auto& c : cases) EXPECT_EQ(pagePixel(d.back, c.x, c.y), c.want) << c.what;
  // At the page's corner the ring is cut off, not written outside.
  EXPECT_EQ(draw_text(d, "W", 0, 0, 0xFFFFFF, d.back), 1);
  // At (0, 0) the W's corner pixel is lit and its neighbour ring, while the ring's column -1 is
  // dropped.
  EXPECT_EQ(pagePixel(d.back, 0, 0), 3);
  EXPECT_EQ(pagePixel(d.back, 1, 0), 5);
  close_display(d);
}

TEST(Display, FrameClockSleepsToTheFramesEndAndReturnsAtOnceWhenLate) {
  DisplayState d;
  FakeClock clock;
  d.clock = &clock;
  // FakeClock starts at 1000 ticks; the frame starts there, so at 1012 a 30-tick frame sleeps 18
  // once and ends at 1030.
  EXPECT_EQ(start_frame_clock(d), 1000u);
  clock.now = 1012;
  EXPECT_EQ(wait_frame_clock(d, 30), 1);
  EXPECT_EQ(clock.now, 1030u);
  EXPECT_EQ(clock.slept, 18u) << "one sleep of the rest, no spinning";
  clock.sleeps = 0;
  start_frame_clock(d);
  // 45 ticks already passed exceeds 30, so the wait returns without sleeping.
  clock.now += 45;
  wait_frame_clock(d, 30);
  EXPECT_EQ(clock.sleeps, 0);
  // Across the wrap of the tick count the unsigned difference still counts.
  clock.now = 0xFFFFFFF0u;
  start_frame_clock(d);
  clock.now = 0x0000000Eu;
  // 0x0E - 0xFFFFFFF0 modulo 2^32 is 0x1E = 30 ticks, exactly the frame, so no sleep.
  wait_frame_clock(d, 30);
  EXPECT_EQ(clock.sleeps, 0);
}

// ---- Pictures ----

std::vector<std::uint8_t> pixelsOf(int w, int h) {
  // Values 1, 2, 3 and so on wrapping at 256, so the first 255 pixels are all non-zero and none
  // reads as transparent unless set so.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h));
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i + 1);
  return px;
}

TEST(Pictures, EightBitPictureLoadsTopRowFirstWithItsPaletteSwapped) {
  BmpSpec s;
  s.width = 6;  // rows padded to 8 bytes in the file
  s.height = 3;
  s.pixels = pixelsOf(6, 3);
  s.palette.assign(1024, 0);
  s.palette[4 * 9 + 0] = 10;  // blue
  s.palette[4 * 9 + 1] = 20;  // green
  s.palette[4 * 9 + 2] = 30;  // red
  PictureFile pic;
  ASSERT_EQ(load_picture_bytes(pic, makeBmp(s)), 1);
  EXPECT_EQ(pic.width(), 6);
  EXPECT_EQ(pic.height(), 3);
  EXPECT_EQ(pic.bits(), 8);
  // The file's b,g,r of 10,20,30 becomes r,g,b of 30,20,10 with 4 in the fourth field.
  EXPECT_EQ(pic.palette[9], (PaletteEntry{30, 20, 10, 4}));
  EXPECT_EQ(pic.pixels, s.pixels) << "row 0 is the top row, without padding";
  unload_picture_file(pic);
  EXPECT_TRUE(pic.pixels.empty());
}

TEST(Pictures, TwentyFourBitPixelsBecomeFifteenBitWords) {
  BmpSpec s;
  s.bits = 24;
  s.width = 3;  // 9 bytes a row: padded to 12 in the file
  s.height = 2;
  s.pixels = {255, 128, 8, 0, 0, 0, 0,   0,   255,  // top row: b,g,r
              0,   255, 0, 8, 8, 8, 255, 255, 255};
  PictureFile pic;
  ASSERT_EQ(load_picture_bytes(pic, makeBmp(s)), 1);
  EXPECT_EQ(pic.bits(), 16);
  ASSERT_EQ(pic.pixels.size(), 12u);
  auto word = [&](int i) { return pic.pixels[2 * i] | (pic.pixels[2 * i + 1] << 8); };
  // Each channel keeps its top five bits, packed r<<10 | g<<5 | b: b 255, g 128, r 8 give 31 |
  // 16<<5 | 1<<10 = 1567.
  EXPECT_EQ(word(0), 1567);
  EXPECT_EQ(word(1), 0);
  EXPECT_EQ(word(2), 31 << 10);
  EXPECT_EQ(word(3), 31 << 5);
  EXPECT_EQ(word(4), (1 << 10) | (1 << 5) | 1);
  EXPECT_EQ(word(5), 0x7FFF);
}

TEST(Pictures, ShortPaletteIsHonouredAndTheRestIsBlack) {
  BmpSpec s;
  s.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  s.palette = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
  // Only four entries are read; entry 3's stored bytes 10,11,12 as b,g,r give (12,11,10), and
  // entry 4 onward stays black.
  s.coloursUsed = 4;
  s.extraGap = 6;  // the pixel offset, not the palette's end, says where the pixels start
  PictureFile pic;
  ASSERT_EQ(load_picture_bytes(pic, makeBmp(s)), 1);
  EXPECT_EQ(pic.palette[3], (PaletteEntry{12, 11, 10, 4}));
  EXPECT_EQ(pic.palette[4], (PaletteEntry{0, 0, 0, 4}));
  EXPECT_EQ(pic.pixels, s.pixels);
}

TEST(Pictures, RefusesWhatTheGameCannotUse) {
  BmpSpec good;
  good.pixels = pixelsOf(4, 2);
  const auto base = makeBmp(good);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    PictureProblem why;
  };
  // Builds a fresh bitmap from the good spec after one change.
  auto with = [&](auto change) {
    BmpSpec s = good;
    change(s);
    return makeBmp(s);
  };
  // Overwrites size bytes at a header offset of a copy, little-endian: 10 pixel offset, 14 info
  // header size, 18 width, 22 height, 28 bits, 46 colours used.
  auto patched = [&](std::size_t at, std::uint32_t v, int size) {
    auto b = base;
    for (int i = 0; i < size; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  using P = PictureProblem;
  std::vector<Case> cases = {
      {"empty", {}, P::TooShort},
      {"53 bytes", std::vector<std::uint8_t>(base.begin(), base.begin() + 53), P::TooShort},
      {"not BM", patched(0, 0x4D42 + 1, 2), P::NotBitmap},
      {"header only", std::vector<std::uint8_t>(base.begin(), base.begin() + 54), P::Truncated},
      {"pixels cut short", std::vector<std::uint8_t>(base.begin(), base.end() - 1), P::Truncated},
      {"compressed", with([](BmpSpec& s) { s.compression = 1; }), P::Compressed},
      {"top-down", with([](BmpSpec& s) { s.topDown = true; }), P::TopDown},
      {"top-down 24-bit", with([](BmpSpec& s) {
         s.bits = 24;
         s.pixels.assign(4 * 2 * 3, 7);
         s.topDown = true;
       }),
       P::TopDown},
      {"zero width", patched(18, 0, 4), P::BadSize},
      {"negative width", patched(18, 0xFFFFFFFCu, 4), P::BadSize},
      {"huge width", patched(18, 0x7FFFFFFF, 4), P::BadSize},
      {"zero height", patched(22, 0, 4), P::BadSize},
      {"4 bits", patched(28, 4, 2), P::WrongDepth},
      {"16 bits", patched(28, 16, 2), P::WrongDepth},
      {"32 bits", patched(28, 32, 2), P::WrongDepth},
      {"offset past the end", patched(10, 0xFFFFFFF0u, 4), P::Truncated},
      {"offset inside the palette", patched(10, 60, 4), P::PaletteOverlaps},
      {"more than 256 colours", patched(46, 257, 4), P::PaletteTooLarge},
      {"info header too small", patched(14, 12, 4), P::InfoHeaderSize},
      {"info header past the end", patched(14, 0x10000000, 4), P::InfoHeaderSize},
  };
  for (const Case& c : cases) {
    PictureFile pic;
    PictureProblem why = P::None;
    // Each case first loads the good file into the same picture, so the refusal below must also
    // clear the earlier picture.
    ASSERT_EQ(load_picture_bytes(pic, base, &why), 1);
    EXPECT_EQ(why, P::None);
    EXPECT_EQ(load_picture_bytes(pic, c.bytes, &why), 0) << c.what;
    EXPECT_EQ(why, c.why) << c.what << ": " << pictureProblemText(why);
    EXPECT_FALSE(pic.loaded) << c.what;
    EXPECT_TRUE(pic.pixels.empty()) << c.what;
    // The reason pointer may be left out and the refusal is the same.
    EXPECT_EQ(load_picture_bytes(pic, c.bytes), 0) << c.what << ": the reason is optional";
  }
}

TEST(Pictures, EveryRefusalHasItsOwnText) {
  using P = PictureProblem;
  const P all[] = {P::Missing,   P::NotAFile,       P::Unreadable,      P::FileTooLarge,   P::TooShort,
                   P::NotBitmap, P::InfoHeaderSize, P::WrongDepth,      P::Compressed,     P::TopDown,
                   P::BadSize,   P::Truncated,      P::PaletteTooLarge, P::PaletteOverlaps};
  std::set<std::string> texts;
  for (P p : all) {
    const std::string text = pictureProblemText(p);
    // insert fails on a repeated text, so each problem needs its own wording, distinct from
    // None's.
    EXPECT_TRUE(texts.insert(text).second) << text;
    EXPECT_NE(text, pictureProblemText(P::None));
  }
  EXPECT_NE(std::string(pictureProblemText(P::TopDown)).find("top-down"), std::string::npos);
  EXPECT_NE(std::string(pictureProblemText(P::Missing)).find("missing"), std::string::npos);
}

TEST(Pictures, ZeroImageSizeInTheHeaderIsComputedFromTheRows) {
  BmpSpec s;
  s.pixels = pixelsOf(4, 2);
  auto b = makeBmp(s);
  // Zeroes the image size field at 34; the loader works it out as 4 bytes a row times 2 rows.
  for (int i = 0; i < 4; ++i) b[34 + static_cast<std::size_t>(i)] = 0;
  PictureFile pic;
  ASSERT_EQ(load_picture_bytes(pic, b), 1);
  EXPECT_EQ(pic.pixels, s.pixels);
}

TEST(Pictures, FileLoaderReadsNamedFilesAndRefusesMissingOnes) {
  GameFiles files("display_files", {.lanes = false});
  PictureFile pic;
  PictureProblem why = PictureProblem::Missing;
  EXPECT_EQ(load_picture_file(pic, files.dir / "road.bmp", &why), 1);
  EXPECT_EQ(why, PictureProblem::None);
  EXPECT_EQ(pic.width(), 640);
  // The test folder's road picture has kRoadColour at its first pixel.
  EXPECT_EQ(pic.pixels[0], kRoadColour);
  EXPECT_EQ(load_picture_file(pic, files.dir / "absent.bmp", &why), 0);
  EXPECT_EQ(why, PictureProblem::Missing);
  EXPECT_FALSE(pic.loaded);
  EXPECT_EQ(load_picture_file(pic, files.dir, &why), 0) << "a folder is no picture";
  EXPECT_EQ(why, PictureProblem::NotAFile);
  // A path through an ordinary file is reported as Missing, not NotAFile.
  EXPECT_EQ(load_picture_file(pic, files.dir / "road.bmp" / "inside", &why), 0);
  EXPECT_EQ(why, PictureProblem::Missing);

  // Larger than any picture of the game: refused before a byte is read (the file is sparse).
  const auto huge = files.dir / "huge.bmp";
  { std::ofstream(huge, std::ios::binary) << "BM"; }
  // A sparse file one byte past kMaxPictureFile is refused on its size alone.
  std::filesystem::resize_file(huge, kMaxPictureFile + 1);
  EXPECT_EQ(load_picture_file(pic, huge, &why), 0);
  EXPECT_EQ(why, PictureProblem::FileTooLarge);
  std::filesystem::remove(huge);

  const auto shortFile = files.dir / "short.bmp";
  { std::ofstream(shortFile, std::ios::binary) << "BM"; }
  EXPECT_EQ(load_picture_file(pic, shortFile, &why), 0);
  EXPECT_EQ(why, PictureProblem::TooShort) << "the bytes' reasons come through the file loader";
}

TEST(Pictures, FlipRowsTurnsThePictureUpsideDown) {
  std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6};
  // Two bytes a row, three rows: rows {1,2},{3,4},{5,6} come out reversed; a null buffer returns
  // 0.
  ASSERT_EQ(flip_rows(px.data(), 2, 3), 1);
  EXPECT_EQ(px, (std::vector<std::uint8_t>{5, 6, 3, 4, 1, 2}));
  EXPECT_EQ(flip_rows(nullptr, 2, 3), 0);
}

TEST(Pictures, CellAddressing) {
  struct Case {
    int column, row, w, h, x, y;
  };
  // Cells sit behind one-pixel borders: x is 1 + column*(w+1), y is 1 + row*(h+1), e.g. column 4
  // of width 48 gives 1 + 4*49 = 197, row 4 of height 32 gives 1 + 4*33 = 133.
  const Case cases[] = {{2, 1, 32, 32, 67, 34},  {4, 4, 48, 32, 197, 133}, {0, 0, 32, 32, 1, 1},
                        {1, 3, 48, 32, 50, 100}, {11, 0, 32, 32, 364, 1},  {10, 0, 32, 32, 331, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(cellX(c.column, c.w), c.x) << c.column << "," << c.row;
    EXPECT_EQ(cellY(c.row, c.h), c.y) << c.column << "," << c.row;
  }
}

TEST(PixelBlock, CopiesFromCellsOrPixelsAndDrawsOpaqueOrTransparent) {
  BmpSpec s;
  s.width = 12;
  s.height = 8;
  s.pixels = pixelsOf(12, 8);
  s.pixels[static_cast<std::size_t>(1 * 12 + 1)] = 0;  // a transparent pixel in cell (0, 0) of 3 x 2
  PictureFile pic;
  ASSERT_EQ(load_picture_bytes(pic, makeBmp(s)), 1);
  PixelBlock block;
  // A 3 x 2 block placed at (2, 1), its six bytes zeroed.
  ASSERT_EQ(create_pixel_block(block, 2, 1, 3, 2), 1);
  EXPECT_EQ(block.status, 1);
  EXPECT_EQ(block.byte_count, 6);
  EXPECT_EQ(block.pixels, std::vector<std::uint8_t>(6, 0));

  std::vector<std::uint8_t> page(10 * 5, 99);
  // An unloaded block draws nothing and returns 0.
  EXPECT_EQ(draw_pixel_block(block, page.data(), 10, false, 10, 5), 0) << "never loaded";
  EXPECT_EQ(page, std::vector<std::uint8_t>(50, 99));

  ASSERT_EQ(load_pixel_block(block, pic, 1, 1, 0), 1);  // cell (1, 1) of 3 x 2 starts at (5, 4)
  EXPECT_EQ(block.pixels[0], s.pixels[4 * 12 + 5]);
  // Cell (1, 1) spans pixels (5..7, 4..5), so its last byte comes from picture pixel (7, 5).
  EXPECT_EQ(block.pixels[5], s.pixels[5 * 12 + 7]);
  EXPECT_TRUE(block.attributes & kBlockLoaded);

  ASSERT_EQ(load_pixel_block(block, pic, 1, 1, 1), 1);  // pixel (1, 1): its first byte is 0
  // Drawn at (2, 1) on a 10-wide page: page (2, 1) is the block's transparent first byte, page (3,
  // 1) its second, from picture pixel (2, 1).
  ASSERT_EQ(draw_pixel_block(block, page.data(), 10, true, 10, 5), 1);
  EXPECT_EQ(page[1 * 10 + 2], 99) << "0 skipped when transparent";
  EXPECT_EQ(page[1 * 10 + 3], s.pixels[1 * 12 + 2]);
  ASSERT_EQ(draw_pixel_block(block, page.data(), 10, false, 10, 5), 1);
  EXPECT_EQ(page[1 * 10 + 2], 0);
  // Block pixel (2, 1) lands on page (4, 2) and comes from picture pixel (1+2, 1+1).
  EXPECT_EQ(page[2 * 10 + 4], s.pixels[2 * 12 + 3]);

  block.x = 8;  // would run past the destination's right edge
  // Columns 8 to 10 would pass the page's width of 10, so the draw is refused whole.
  EXPECT_EQ(draw_pixel_block(block, page.data(), 10, false, 10, 5), 0);

  EXPECT_EQ(destroy_pixel_block(block), 1);
  EXPECT_EQ(block.status, 0);
  EXPECT_EQ(destroy_pixel_block(block), 0) << "no pixels left";
}

TEST(PixelBlock, CopiesFromAMissingPictureOrOutsideItCopyNothing) {
  BmpSpec s;
  s.width = 8;
  s.height = 4;
  s.pixels = pixelsOf(8, 4);
  PictureFile pic;
  PixelBlock block;
  ASSERT_EQ(create_pixel_block(block, 0, 0, 4, 4), 1);
  // The picture was never loaded, so nothing is copied.
  EXPECT_EQ(load_pixel_block(block, pic, 0, 0, 1), 0) << "no picture";
  ASSERT_EQ(load_picture_bytes(pic, makeBmp(s)), 1);
  const struct {
    int column, row, mode;
  } outside[] = {{5, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0x7FFFFFFF, 0, 0}};
  for (const auto& o : outside) {
    EXPECT_EQ(load_pixel_block(block, pic, o.column, o.row, o.mode), 0) << o.column << "," << o.row;
    EXPECT_FALSE(block.attributes & kBlockLoaded);
    // Each refusal leaves the block unloaded and its bytes zero.
    EXPECT_EQ(block.pixels, std::vector<std::uint8_t>(16, 0));
  }
  // Pixel columns 4 to 7 end exactly at the picture's width of 8.
  EXPECT_EQ(load_pixel_block(block, pic, 4, 0, 1), 1) << "the last columns fit exactly";
}

}  // namespace
}  // namespace featherdash
