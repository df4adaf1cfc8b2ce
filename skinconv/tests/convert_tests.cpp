// Conversion of one picture: sizes, strides, headers, channel scaling, row order.
#include "core/convert.h"
#include "platform/save_file.h"

#include <gtest/gtest.h>

using namespace skinconv;

namespace {

std::vector<std::uint8_t> source(std::uint16_t w, std::uint16_t h, const std::vector<std::uint16_t>& words) {
  std::vector<std::uint8_t> b;
  platform::LeWriter wr(b);
  wr.u16(w);
  wr.u16(h);
  wr.u32(0xDEADBEEF);  // unused field
  for (auto v : words) wr.u16(v);
  return b;
}

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

TEST(Stride, RoundsRowsUpToFourBytes) {
  struct Case {
    std::uint32_t width;
    std::uint64_t stride;
  } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {6, 20}, {7, 24}, {8, 24}, {65535, 196608}};
  for (auto c : cases) EXPECT_EQ(stride(c.width), c.stride) << c.width;
}

TEST(Convert, OnePixelGivesFiftyEightBytesWithBothHeaders) {
  auto out = convertImage(source(1, 1, {0xFFFF}));
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 58u);
  const std::vector<std::uint8_t> expected = {
      'B', 'M', 58,  0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,         // file header
      40,  0,   0,   0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0,  // size, width, height, planes, bits
      0,   0,   0,   0, 3, 0, 0, 0,                            // compression, unpadded image size
      0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,  // resolutions, colours
      248, 252, 248, 0};                                       // blue, green, red, zero padding
  EXPECT_EQ(*out, expected);
}

TEST(Convert, ChannelsScaleWithoutLowBits) {
  struct Case {
    std::uint16_t word;
    std::uint8_t b, g, r;
  } cases[] = {{0xFFFF, 248, 252, 248}, {0xF800, 0, 0, 248}, {0x07E0, 0, 252, 0},
               {0x001F, 248, 0, 0},     {0x0000, 0, 0, 0},   {0x0821, 8, 4, 8}};
  for (auto c : cases) {
    auto out = convertImage(source(1, 1, {c.word}));
    ASSERT_TRUE(out);
    EXPECT_EQ((*out)[54], c.b) << std::hex << c.word;
    EXPECT_EQ((*out)[55], c.g) << std::hex << c.word;
    EXPECT_EQ((*out)[56], c.r) << std::hex << c.word;
  }
}

TEST(Convert, RowsBottomUpWithZeroPadding) {
  // 5 x 2: stride 16, the top source row (red) becomes the second stored row.
  std::vector<std::uint16_t> words(10, 0xF800);
  for (int x = 0; x < 5; ++x) words[5 + x] = 0x001F;  // bottom row blue
  auto out = convertImage(source(5, 2, words));
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 54u + 32u);
  EXPECT_EQ(u32At(*out, 2), 86u);
  EXPECT_EQ(u32At(*out, 34), 30u);  // 5 x 2 x 3, unpadded
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ((*out)[54 + 3 * x], 248);           // blue bottom row first
    EXPECT_EQ((*out)[54 + 16 + 3 * x + 2], 248);  // red row second
  }
  EXPECT_EQ((*out)[54 + 15], 0);
  EXPECT_EQ((*out)[54 + 31], 0);
}

TEST(Convert, SizeChecks) {
  struct Case {
    std::uint64_t size;
    std::uint16_t w, h;
    SourceCheck expected;
  } cases[] = {
      {9, 0, 0, SourceCheck::TooShort},
      {10, 1, 1, SourceCheck::Ok},
      {11, 1, 1, SourceCheck::WrongSize},
      {8, 0, 0, SourceCheck::TooShort},
      {10, 0, 0, SourceCheck::WrongSize},
      {8 + 3 * 4 * 2, 3, 4, SourceCheck::Ok},
      {8 + 3 * 4 * 2 + 1, 3, 4, SourceCheck::WrongSize},
      // 65535 x 32769 overflows 32 bits when multiplied naively; the result would not fit a bitmap.
      {8 + 65535ull * 32769 * 2, 65535, 32769, SourceCheck::TooLarge},
      {8 + 65535ull * 65535 * 2, 65535, 65535, SourceCheck::TooLarge},
      // The wrapped 32-bit size of 65535 x 32769 x 2 + 8 must not pass.
      {static_cast<std::uint32_t>(8 + 65535ull * 32769 * 2), 65535, 32769, SourceCheck::WrongSize},
      // The largest picture whose result still fits.
      {8 + 21845ull * 65535 * 2, 21845, 65535, SourceCheck::Ok},
  };
  for (auto c : cases) EXPECT_EQ(checkSource(c.size, c.w, c.h), c.expected) << c.size << " " << c.w << "x" << c.h;
  EXPECT_FALSE(convertImage(std::vector<std::uint8_t>(9, 0)));
  auto extra = source(1, 1, {0});
  extra.push_back(0);
  EXPECT_FALSE(convertImage(extra));
}

TEST(ToolDirectory, CutsAfterTheLastSlashOnly) {
  EXPECT_EQ(toolDirectory("/opt/games/skinconv"), "/opt/games/");
  EXPECT_EQ(toolDirectory("/skinconv"), "/");
  EXPECT_EQ(toolDirectory("skinconv"), "");
  EXPECT_EQ(toolDirectory("/weird:name/x:y"), "/weird:name/");  // ':' is an ordinary character
  std::string longPath = "/" + std::string(300, 'a') + "/" + std::string(300, 'b') + "/skinconv";
  EXPECT_EQ(toolDirectory(longPath), longPath.substr(0, longPath.size() - 8));
}

}  // namespace
