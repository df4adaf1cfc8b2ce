// Reading WAV files: the RIFF chunks, the format and the samples of a sound in the form it is
// stored, for the sound slots to take as they are or have converted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace featherdash {

// How the samples are stored, one value per channel, channels interleaved, little-endian. 24-bit
// samples are widened to 32 bits (the three bytes on top of a zero byte), so a sound of any depth
// is one of these four.
enum class SampleType { U8, S16, S32, F32 };

struct WaveSound {
  SampleType type = SampleType::S16;
  int channels = 0;
  int rate = 0;                     // frames a second
  std::vector<std::uint8_t> bytes;  // whole frames only
};

inline int sampleBytes(SampleType type) { return type == SampleType::U8 ? 1 : type == SampleType::S16 ? 2 : 4; }

// A sound held longer than this many seconds is cut when read, before anything is made of it.
inline constexpr int kMaxWaveSeconds = 10;

// The sound of a RIFF WAVE image in plain PCM (8, 16, 24 or 32 bits), 32-bit floating point or
// G.711 A-law or mu-law (read as 16-bit), also in the extensible form of the format chunk; up to
// 8 channels at 4000 to 192000 frames a second. Nothing when the image is not such a sound or its
// chunks run past its end.
std::optional<WaveSound> readWave(std::span<const std::uint8_t> image);

}  // namespace featherdash
