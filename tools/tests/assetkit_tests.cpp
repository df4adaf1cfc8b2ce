// The encoders write exactly the bytes the programs' readers expect.
#include "assetkit/assetkit.h"
#include "platform/save_file.h"

#include <gtest/gtest.h>

using namespace assetkit;

namespace {

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian read. The top byte is widened to 32 bits before shifting by 24, so a byte of 128
  // or more does not land in an int's sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t u16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(Bmp8, HeadersPaletteAndBottomUpPaddedRows) {
  IndexedImage img;
  img.width = 3;
  img.height = 2;
  img.pixels = {1, 2, 3, 4, 5, 6};
  img.palette[1] = {10, 20, 30};
  img.palette[255] = {1, 2, 3};
  auto b = encodeBmp8(img);
  // 54 bytes of headers, 256 palette entries of 4 bytes each (1024), and two rows of 3 pixels each
  // padded to 4 bytes (8).
  ASSERT_EQ(b.size(), 54u + 1024u + 8u);
  EXPECT_EQ(u16At(b, 0), 0x4D42);
  EXPECT_EQ(u32At(b, 2), b.size());
  // Pixel data starts at 54 + 1024 = 1078.
  EXPECT_EQ(u32At(b, 10), 1078u);
  EXPECT_EQ(u32At(b, 18), 3u);
  EXPECT_EQ(u32At(b, 22), 2u);
  EXPECT_EQ(u16At(b, 28), 8);
  EXPECT_EQ(u32At(b, 34), 8u);  // padded rows
  EXPECT_EQ(u32At(b, 46), 256u);
  // Palette entries are blue, green, red, 0.
  EXPECT_EQ(b[54 + 4], 30);
  EXPECT_EQ(b[54 + 5], 20);
  EXPECT_EQ(b[54 + 6], 10);
  EXPECT_EQ(b[54 + 255 * 4 + 0], 3);
  // First stored row is the bottom one.
  std::vector<std::uint8_t> rows(b.begin() + 1078, b.end());
  // The bottom row 4, 5, 6 comes first, then 1, 2, 3, each followed by one pad byte.
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(Bmp24, BgrPixelsAndStride) {
  RgbImage img;
  img.width = 1;
  img.height = 2;
  img.pixels = {{255, 0, 0}, {0, 0, 255}};
  auto b = encodeBmp24(img);
  ASSERT_EQ(b.size(), 54u + 8u);
  EXPECT_EQ(u16At(b, 28), 24);
  EXPECT_EQ(u32At(b, 10), 54u);
  std::vector<std::uint8_t> rows(b.begin() + 54, b.end());
  // The rows are stored bottom-up in BGR order: the lower pixel {0, 0, 255} becomes 255, 0, 0, and
  // the upper {255, 0, 0} becomes 0, 0, 255, each padded to 4 bytes.
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0, 255, 0}));
}

TEST(Wav, PcmHeaderAndSampleForms) {
  std::vector<std::int32_t> s8 = {0, 128, 255, 300};
  auto w8 = encodeWav(22050, 8, 1, s8);
  ASSERT_EQ(w8.size(), 44u + 4u);
  EXPECT_EQ(std::string(w8.begin(), w8.begin() + 4), "RIFF");
  // The RIFF size is the file size less 8: 48 − 8 = 40.
  EXPECT_EQ(u32At(w8, 4), 40u);
  EXPECT_EQ(u16At(w8, 20), 1);
  EXPECT_EQ(u16At(w8, 22), 1);
  EXPECT_EQ(u32At(w8, 24), 22050u);
  EXPECT_EQ(u32At(w8, 28), 22050u);
  EXPECT_EQ(u16At(w8, 34), 8);
  EXPECT_EQ(u32At(w8, 40), 4u);
  // The fourth sample, 300, is clamped to the 8-bit top, 255.
  EXPECT_EQ(w8[47], 255);  // clamped

  std::vector<std::int32_t> s16 = {-40000, 1, 2};
  auto w16 = encodeWav(44100, 16, 1, s16);
  // The byte rate is 44100 samples × 2 bytes = 88200; the data size is 3 × 2 = 6.
  EXPECT_EQ(u32At(w16, 28), 88200u);
  EXPECT_EQ(u32At(w16, 40), 6u);
  EXPECT_EQ(u16At(w16, 44), 0x8000);  // clamped to -32768

  std::vector<std::int32_t> odd = {1, 2, 3};
  auto wOdd = encodeWav(8000, 8, 1, odd);
  // 3 data bytes are padded to an even length, while the size stored at 40 stays 3.
  EXPECT_EQ(wOdd.size() % 2, 0u);  // padded chunk
  EXPECT_EQ(u32At(wOdd, 40), 3u);
}

}  // namespace
