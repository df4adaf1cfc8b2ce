// Encoders for BMP and WAV, and the pixel-art text format.
#include "assetkit.h"

#include "platform/save_file.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace assetkit {
namespace {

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
  w.u32(colours);
  w.u32(0);
}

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
  bmpHeaders(w, image.width, image.height, 8, 1024, imageBytes, 256);
  for (const Rgb& c : image.palette) {
    w.u8(c.b);
    w.u8(c.g);
    w.u8(c.r);
    w.u8(0);
  }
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
    w.zeros(rowBytes - static_cast<std::size_t>(image.width) * 3);
  }
  return out;
}

std::vector<std::uint8_t> encodeWav(int sampleRate, int bitsPerSample, int channels,
                                    std::span<const std::int32_t> samples) {
  const int bytesPerSample = bitsPerSample / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes + 1);
  platform::LeWriter w(out);
  w.bytes("RIFF", 4);
  w.u32(36 + dataBytes + (dataBytes & 1));
  w.bytes("WAVE", 4);
  w.bytes("fmt ", 4);
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(static_cast<std::uint16_t>(channels));
  w.u32(static_cast<std::uint32_t>(sampleRate));
  w.u32(static_cast<std::uint32_t>(sampleRate * channels * bytesPerSample));
  w.u16(static_cast<std::uint16_t>(channels * bytesPerSample));
  w.u16(static_cast<std::uint16_t>(bitsPerSample));
  w.bytes("data", 4);
  w.u32(dataBytes);
  for (std::int32_t s : samples) {
    if (bitsPerSample == 8) {
      w.u8(static_cast<std::uint8_t>(std::clamp(s, 0, 255)));
    } else {
      w.i16(static_cast<std::int16_t>(std::clamp(s, -32768, 32767)));
    }
  }
  if (dataBytes & 1) w.u8(0);  // RIFF chunks are padded to even length
  return out;
}

bool parsePixelArt(std::string_view text, IndexedImage& out, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  int width = -1, height = -1;
  std::map<char, int> slotOf;
  std::array<bool, 256> used{};
  IndexedImage img;
  bool inRows = false;
  int row = 0;
  auto bad = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inRows) {
      if (row >= height) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        return bad("more rows than the size says");
      }
      if (static_cast<int>(line.size()) != width) return bad("row is not " + std::to_string(width) + " characters");
      for (int x = 0; x < width; ++x) {
        auto it = slotOf.find(line[static_cast<std::size_t>(x)]);
        if (it == slotOf.end()) return bad(std::string("no colour for '") + line[static_cast<std::size_t>(x)] + "'");
        img.at(x, row) = static_cast<std::uint8_t>(it->second);
      }
      ++row;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "size") {
      if (!(words >> width >> height) || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return bad("size needs a width and a height from 1 to 4096");
      img.width = width;
      img.height = height;
      img.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    } else if (word == "colour") {
      std::string ch;
      int r, g, b;
      if (!(words >> ch >> r >> g >> b) || ch.size() != 1) return bad("colour needs a character and R G B");
      int slot = -1;
      if (!(words >> slot)) {
        slot = 0;
        while (slot < 256 && used[static_cast<std::size_t>(slot)]) ++slot;
      }
      if (slot < 0 || slot > 255) return bad("no palette slot left");
      used[static_cast<std::size_t>(slot)] = true;
      slotOf[ch[0]] = slot;
      img.palette[static_cast<std::size_t>(slot)] =
          Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    } else if (word == "palette") {
      int slot, r, g, b;
      if (!(words >> slot >> r >> g >> b) || slot < 0 || slot > 255) return bad("palette needs INDEX R G B");
      used[static_cast<std::size_t>(slot)] = true;
      img.palette[static_cast<std::size_t>(slot)] =
          Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    } else if (word == "rows") {
      if (width < 0) return bad("rows before size");
      inRows = true;
    } else {
      return bad("unknown word '" + word + "'");
    }
  }
  if (!inRows) return bad("no rows");
  if (row != height) return bad("only " + std::to_string(row) + " rows of " + std::to_string(height));
  out = std::move(img);
  return true;
}

RgbImage toRgb(const IndexedImage& image) {
  RgbImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.reserve(image.pixels.size());
  for (std::uint8_t p : image.pixels) out.pixels.push_back(image.palette[p]);
  return out;
}

bool writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  return platform::saveFile(file, bytes, &error);
}

}  // namespace assetkit
