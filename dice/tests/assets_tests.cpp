// The built-in pictures and sounds have the formats the game relies on.
#include "assets/assets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dice::test {
namespace {

// Little-endian read. The top byte is widened to 32 bits before its shift by 24, so a byte of 0x80
// or more is not shifted into the sign bit of an int.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// These are standard BMP header offsets: 10 holds the pixel-data offset, 18 and 22 the width and
// height, and 28 the bits per pixel.
TEST(Assets, DieFacesAre46By46TwentyFourBitBitmaps) {
  for (int pips = 1; pips <= 6; ++pips) {
    auto bmp = assets::dieFace(pips);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(std::memcmp(bmp.data(), "BM", 2), 0);
    EXPECT_EQ(le32(bmp, 18), 46u);
    EXPECT_EQ(le32(bmp, 22), 46u);
    EXPECT_EQ(le16(bmp, 28), 24u);
    // White at the corner, black at a pip centre (the middle pip of odd faces).
    const std::size_t row = (46 * 3 + 3) / 4 * 4, top = le32(bmp, 10) + 45 * row;
    EXPECT_EQ(bmp[top], 255);
    if (pips % 2 == 1) {
      // Pixel (23, 23) plus 2 is the red byte of the centre pixel, which must be near black on the
      // faces with a middle pip (1, 3 and 5).
      EXPECT_LT(bmp[le32(bmp, 10) + 23 * row + 23 * 3 + 2], 40);
    }
  }
  EXPECT_NE(std::memcmp(assets::dieFace(1).data(), assets::dieFace(2).data(), assets::dieFace(1).size()), 0);
}

// These are canonical WAV header offsets: 20 format tag, 22 channels, 24 sample rate, 34 bits per
// sample and 40 data size. The size check demands exactly the 44-byte header and no other chunk.
// At 8-bit mono one byte is one sample, so 33078 samples last about 1.5 s at 22050 Hz.
TEST(Assets, DiceRollIsMono22kHz8BitWith33078Samples) {
  auto wav = assets::diceRoll();
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
  EXPECT_EQ(le16(wav, 20), 1);  // PCM
  EXPECT_EQ(le16(wav, 22), 1);  // mono
  EXPECT_EQ(le32(wav, 24), 22050u);
  EXPECT_EQ(le16(wav, 34), 8);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(le32(wav, 40), 33078u);
  EXPECT_EQ(wav.size(), 44u + 33078u);
  // For the alert sounds only the WAVE tag and a data size above 2000 bytes at offset 40 are
  // checked.
  for (auto alert : {assets::alertError(), assets::alertExclamation(), assets::alertDefault()}) {
    ASSERT_GE(alert.size(), 44u);
    EXPECT_EQ(std::memcmp(alert.data() + 8, "WAVE", 4), 0);
    EXPECT_GT(le32(alert, 40), 2000u);
  }
}

}  // namespace
}  // namespace dice::test
