// Encoders for BMP and WAV, and the pixel-art text format.
#include "assetkit.h"

#include "platform/save_file.h"

#include <algorithm>

namespace assetkit {
namespace {

// This writes the 14-byte file header and the 40-byte info header. Pixels start at offset 54 plus
// the palette, and the file size field is that offset plus imageBytes. 0x4D42 written
// little-endian gives the bytes 'B', 'M'.
void bmpHeaders(platform::LeWriter& w, int width, int height, int bits, std::uint32_t paletteBytes,
                std::uint32_t imageBytes, std::uint32_t colours) {
  const std::uint32_t offset = 54 + paletteBytes;
  w.u16(0x4D42);
  w.u32(offset + imageBytes);
  w.u16(0);
  w.u16(0);
  w.u32(offset);
  w.u32(40);
  w.i32(width);
  w.i32(height);
  w.u16(1);
  w.u16(static_cast<std::uint16_t>(bits));
  w.u32(0);
  w.u32(imageBytes);
  w.u32(2835);  // 72 dpi
  w.u32(2835);
  // The colours-used field is 256 for the 8-bit form and 0 for the 24-bit form.
  w.u32(colours);
  w.u32(0);
}

// This rounds a row up to a multiple of four bytes. For example, width 5 at 3 bytes per pixel: 15
// + 3 = 18, masked down to 16.
std::size_t stride(int width, int bytesPerPixel) {
  return (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
}

}  // namespace

std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image) {
  const std::size_t rowBytes = stride(image.width, 1);
  const auto imageBytes = static_cast<std::uint32_t>(rowBytes * image.height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + 1024 + imageBytes);
  platform::LeWriter w(out);
  // The palette is a std::array of 256 entries at 4 bytes each, so the loop below always writes
  // exactly the 1024 bytes counted in the offset.
  bmpHeaders(w, image.width, image.height, 8, 1024, imageBytes, 256);
  for (const Rgb& c : image.palette) {
    w.u8(c.b);
    w.u8(c.g);
    w.u8(c.r);
    w.u8(0);
  }
  // Pixels are stored from the top row down, so rows are emitted from y = height - 1 to 0 to give
  // the bottom-up order. Width 5 gets 3 zero bytes per row.
  for (int y = image.height - 1; y >= 0; --y) {
    w.bytes(&image.pixels[static_cast<std::size_t>(y) * image.width], static_cast<std::size_t>(image.width));
    w.zeros(rowBytes - static_cast<std::size_t>(image.width));
  }
  return out;
}

std::vector<std::uint8_t> encodeBmp24(const RgbImage& image) {
  const std::size_t rowBytes = stride(image.width, 3);
  const auto imageBytes = static_cast<std::uint32_t>(rowBytes * image.height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + imageBytes);
  platform::LeWriter w(out);
  bmpHeaders(w, image.width, image.height, 24, 0, imageBytes, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& c = image.at(x, y);
      w.u8(c.b);
      w.u8(c.g);
      w.u8(c.r);
    }
    // The padding is the row stride less 3 bytes per pixel. For example, width 5 gives 16 - 15 = 1
    // zero byte.
    w.zeros(rowBytes - static_cast<std::size_t>(image.width) * 3);
  }
  return out;
}

std::vector<std::uint8_t> encodeWav(int sampleRate, int bitsPerSample, int channels,
                                    std::span<const std::int32_t> samples) {
  const int bytesPerSample = bitsPerSample / 8;
  // bitsPerSample / 8 gives 1 byte for 8-bit and 2 for 16-bit. samples already counts every
  // channel of every frame.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes + 1);
  platform::LeWriter w(out);
  w.bytes("RIFF", 4);
  // 36 is the 4 bytes of "WAVE", the 24-byte fmt chunk and the 8-byte data chunk header. For
  // example, three 8-bit samples give dataBytes 3, a size of 40, and one pad byte at the end.
  w.u32(36 + dataBytes + (dataBytes & 1));
  w.bytes("WAVE", 4);
  w.bytes("fmt ", 4);
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(static_cast<std::uint16_t>(channels));
  w.u32(static_cast<std::uint32_t>(sampleRate));
  // The byte rate is frames per second times bytes per frame. For example, 22050 Hz stereo at 16
  // bits gives 88200.
  w.u32(static_cast<std::uint32_t>(sampleRate * channels * bytesPerSample));
  w.u16(static_cast<std::uint16_t>(channels * bytesPerSample));
  w.u16(static_cast<std::uint16_t>(bitsPerSample));
  w.bytes("data", 4);
  w.u32(dataBytes);
  for (std::int32_t s : samples) {
    if (bitsPerSample == 8) {
      // Out-of-range values are clamped to the width's range rather than wrapped.
      w.u8(static_cast<std::uint8_t>(std::clamp(s, 0, 255)));
    } else {
      w.i16(static_cast<std::int16_t>(std::clamp(s, -32768, 32767)));
    }
  }
  if (dataBytes & 1) w.u8(0);  // RIFF chunks are padded to even length
  return out;
}

RgbImage toRgb(const IndexedImage& image) {
  RgbImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.reserve(image.pixels.size());
  // Each pixel is a uint8_t, so it always indexes inside the 256-entry palette.
  for (std::uint8_t p : image.pixels) out.pixels.push_back(image.palette[p]);
  return out;
}

bool writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
  // The error code from create_directories is not checked. The result is whatever saveFile returns
  // for the path.
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  return platform::saveFile(file, bytes, &error);
}

}  // namespace assetkit
