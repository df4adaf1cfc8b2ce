// The RIFF WAVE reader of the sound slots.
#include "core/wave.h"

#include <algorithm>
#include <cstring>

namespace featherdash {

namespace {

constexpr int kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;
constexpr int kMinRate = 4000, kMaxRate = 192000, kMaxChannels = 8;

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool isTag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// G.711, as the telephone codecs expand it.
std::int16_t fromALaw(std::uint8_t v) {
  v ^= 0x55;
  const int exponent = (v & 0x70) >> 4;
  int magnitude = ((v & 0x0F) << 4) | 0x08;
  if (exponent > 0) magnitude = (magnitude | 0x100) << (exponent - 1);
  return static_cast<std::int16_t>(v & 0x80 ? magnitude : -magnitude);
}
std::int16_t fromMuLaw(std::uint8_t v) {
  v = static_cast<std::uint8_t>(~v);
  const int exponent = (v >> 4) & 0x07;
  const int magnitude = (((v & 0x0F) << 3) + 0x84) << exponent;
  return static_cast<std::int16_t>(v & 0x80 ? 0x84 - magnitude : magnitude - 0x84);
}

struct Format {
  int tag = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
};

// The format chunk, the extensible form taken by the format its subformat names.
std::optional<Format> readFormat(const std::uint8_t* p, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  Format f{le16(p), le16(p + 2), le16(p + 14), le16(p + 12), le32(p + 4)};
  if (f.tag == kExtensible) {
    // The subformat is a GUID whose first two bytes are the format tag, the rest fixed.
    static constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (size < 40 || le16(p + 16) < 22 || std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) return std::nullopt;
    f.tag = le16(p + 24);
  }
  return f;
}

std::optional<SampleType> typeOf(const Format& f) {
  switch (f.tag) {
    case kPcm:
      if (f.bits == 8) return SampleType::U8;
      if (f.bits == 16) return SampleType::S16;
      if (f.bits == 24 || f.bits == 32) return SampleType::S32;
      return std::nullopt;
    case kFloat: return f.bits == 32 ? std::optional(SampleType::F32) : std::nullopt;
    case kALaw:
    case kMuLaw: return f.bits == 8 ? std::optional(SampleType::S16) : std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<WaveSound> readWave(std::span<const std::uint8_t> image) {
  const std::size_t size = image.size();
  if (size < 12 || !isTag(image.data(), "RIFF") || !isTag(image.data() + 8, "WAVE")) return std::nullopt;
  // The chunks end where the RIFF header says, if it says anything, and in any case at the end.
  const std::uint64_t riff = le32(image.data() + 4);
  const std::uint64_t end = riff == 0 ? size : std::min<std::uint64_t>(size, 8 + riff);
  std::optional<Format> format;
  for (std::uint64_t at = 12; at + 8 <= end;) {
    const std::uint8_t* chunk = image.data() + at;
    const std::uint64_t length = le32(chunk + 4);
    // Every chunk the reader takes lies whole in the file: a damaged one that claims more is refused
    // before anything is set aside for it.
    if (at + 8 + length > size) return std::nullopt;
    if (isTag(chunk, "fmt ") && !format) {
      format = readFormat(chunk + 8, static_cast<std::uint32_t>(length));
      if (!format) return std::nullopt;
    } else if (isTag(chunk, "data")) {
      if (!format) return std::nullopt;  // the format comes first
      const std::optional<SampleType> type = typeOf(*format);
      const Format& f = *format;
      if (!type || f.channels < 1 || f.channels > kMaxChannels || f.rate < kMinRate || f.rate > kMaxRate ||
          f.blockAlign < 1 || (f.channels * f.bits) % (f.blockAlign * 8) != 0)
        return std::nullopt;
      const std::size_t storedFrame = static_cast<std::size_t>(f.channels) * static_cast<std::size_t>(f.bits / 8);
      const std::size_t frames =
          std::min<std::size_t>(static_cast<std::size_t>(length) / storedFrame,
                                static_cast<std::size_t>(kMaxWaveSeconds) * static_cast<std::size_t>(f.rate));
      const std::size_t samples = frames * static_cast<std::size_t>(f.channels);
      const std::uint8_t* in = chunk + 8;
      WaveSound sound{*type, f.channels, static_cast<int>(f.rate), {}};
      sound.bytes.resize(samples * static_cast<std::size_t>(sampleBytes(*type)));
      std::uint8_t* out = sound.bytes.data();
      if (f.tag == kALaw || f.tag == kMuLaw) {
        for (std::size_t i = 0; i < samples; ++i) {
          const std::int16_t v = f.tag == kALaw ? fromALaw(in[i]) : fromMuLaw(in[i]);
          out[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
          out[2 * i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        }
      } else if (f.bits == 24) {
        for (std::size_t i = 0; i < samples; ++i) {
          out[4 * i] = 0;
          std::memcpy(out + 4 * i + 1, in + 3 * i, 3);
        }
      } else if (!sound.bytes.empty()) {
        std::memcpy(out, in, sound.bytes.size());
      }
      return sound;
    }
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace featherdash
