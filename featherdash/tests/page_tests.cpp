// Pages: their rows, and the colour-keyed, clipped copy of a sprite frame onto a page.
#include "core/game.h"
#include "core/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace featherdash {
namespace {

// Each width's pitch is the width rounded up to a multiple of four: 1 gives 4, 33 gives 36 and 63
// gives 64, while 640 and 48 stay as they are.
TEST(Page, RowsArePaddedToWholeWordsAndZeroWhenMade) {
  const struct { int width, pitch; } cases[] = {{640, 640}, {1, 4}, {33, 36}, {48, 48}, {63, 64}};
  for (const auto& c : cases) {
    const Page page(c.width, 3, nullptr);
    EXPECT_EQ(page.pitch, c.pitch) << c.width;
    EXPECT_EQ(std::vector<std::uint8_t>(page.pixels.begin(), page.pixels.end()),
              std::vector<std::uint8_t>(static_cast<std::size_t>(c.pitch) * 3, 0))
        << c.width;
    // Rows lie one pitch apart, padding included, so row 2 starts two pitches after row 0.
    EXPECT_EQ(page.row(2) - page.row(0), 2 * c.pitch) << c.width;
  }
}

// Every byte value, 0 among them, at every place of a row, against the copy done pixel by pixel.
TEST(Page, AFrameIsDrawnOverEveryPixelButIndexZeroWithinTheClipAndThePage) {
  Random15 random;
  // The clips are the whole page, one inside it, one larger than the page, one hanging off its
  // bottom right corner, and one of zero width that lets nothing through.
  const Rect clips[] = {{0, 0, 40, 30}, {3, 2, 20, 9}, {-10, -10, 100, 100}, {35, 25, 10, 10}, {5, 5, 0, 4}};
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + random.next() % 37, h = 1 + random.next() % 9;
    Page frame(w, h, nullptr);
    for (std::uint8_t& v : frame.pixels)
      v = random.next() % 3 == 0 ? 0 : static_cast<std::uint8_t>(random.next() % 256);
    Page page(40, 30, nullptr);
    for (std::uint8_t& v : page.pixels) v = static_cast<std::uint8_t>(random.next() % 256);
    // x runs from -15 to 44 and y from -8 to 31, so frames hang over every edge of the 40 x 30
    // page.
    const int x = random.next() % 60 - 15, y = random.next() % 40 - 8;
    const Rect& clip = clips[round % 5];
    PagePixels want = page.pixels;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        const int px = x + c, py = y + r;
        // The reference copy: a pixel lands only where the clip and the page overlap, and only
        // when its index is not 0.
        const bool inside = px >= std::max(0, clip.x) && px < std::min(40, clip.x + clip.w) &&
                            py >= std::max(0, clip.y) && py < std::min(30, clip.y + clip.h);
        const std::uint8_t v = frame.row(r)[c];
        if (inside && v) want[static_cast<std::size_t>(py * page.pitch + px)] = v;
      }
    drawKeyed(frame, w, h, page, x, y, clip);
    ASSERT_EQ(page.pixels, want) << "round " << round << ": " << w << " x " << h << " at " << x << "," << y;
  }
}

TEST(Page, OnlyThePartOfTheFrameAskedForIsDrawn) {
  Page frame(64, 4, nullptr);  // a frame padded to 64 columns, its picture 48 wide
  std::fill(frame.pixels.begin(), frame.pixels.end(), 9);
  Page page(100, 10, nullptr);
  // The 48 x 3 picture drawn at (10, 2) covers columns 10 to 57 of rows 2 to 4.
  drawKeyed(frame, 48, 3, page, 10, 2, Rect{0, 0, 100, 10});
  EXPECT_EQ(page.row(2)[57], 9);
  EXPECT_EQ(page.row(2)[58], 0) << "the padding is not drawn";
  EXPECT_EQ(page.row(5)[20], 0) << "nor the rows below";
  // Asked for 500 x 500, only the frame's own 64 x 4 is drawn at the origin, so column 64 and row
  // 4 stay as they were.
  drawKeyed(frame, 500, 500, page, 0, 0, Rect{0, 0, 100, 10});
  EXPECT_EQ(page.row(3)[63], 9) << "no more than the frame holds";
  EXPECT_EQ(page.row(3)[64], 0);
  EXPECT_EQ(page.row(4)[0], 0);
}

}  // namespace
}  // namespace featherdash
