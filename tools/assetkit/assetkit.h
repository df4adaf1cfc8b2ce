// Building blocks of the asset compilers: pictures and sounds in the exact file formats the
// programs read.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace assetkit {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// An 8-bit paletted picture; pixels run from the top row down.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<Rgb, 256> palette{};
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A 24-bit picture; pixels run from the top row down.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Uncompressed Windows bitmaps: 14-byte file header, 40-byte info header, bottom-up rows padded
// to four bytes, image size field = padded row length x height. The 8-bit form carries a full
// 256-entry palette (blue, green, red, 0).
std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image);
std::vector<std::uint8_t> encodeBmp24(const RgbImage& image);

// PCM WAV: 8-bit samples are unsigned, 16-bit signed; `samples` holds one value per channel per
// frame, interleaved, in the range of the chosen width (0..255 or -32768..32767).
std::vector<std::uint8_t> encodeWav(int sampleRate, int bitsPerSample, int channels,
                                    std::span<const std::int32_t> samples);

// Expands a paletted picture to 24 bits.
RgbImage toRgb(const IndexedImage& image);

// Writes bytes to a file (replacing it); false with a message on failure.
bool writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace assetkit
