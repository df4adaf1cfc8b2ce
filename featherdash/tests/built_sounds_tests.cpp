// Checks featherdash's synthesised sounds and the WAV files the build writes from them: each is
// short, audible, free of clicks at its ends, and stored as the game reads it.
#include "assets/file_names.h"
#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using featherdash::kHopSoundFile;
using featherdash::kSoundFiles;
using featherdash::art::kSoundRate;
using featherdash::art::Sound;

// Synthesised once on first use and shared by every test here.
const std::vector<Sound>& sounds() {
  static const std::vector<Sound> kAll = featherdash::art::synthesiseSounds();
  return kAll;
}

// Linear search by file name; a miss records a non-fatal failure and returns an empty Sound so the
// calling test can carry on.
const Sound& named(const std::string& file) {
  for (const Sound& s : sounds())
    if (s.file == file) return s;
  static const Sound kNone;
  ADD_FAILURE() << "no sound " << file;
  return kNone;
}

// For example, 2205 samples at 22050 Hz give 0.1 seconds.
double seconds(const Sound& s) { return static_cast<double>(s.samples.size()) / kSoundRate; }
int peak(const Sound& s) {
  int p = 0;
  for (std::int32_t v : s.samples) p = std::max(p, std::abs(v));
  return p;
}

TEST(Sounds, EveryEventOfTheGameHasItsOwnSound) {
  const std::set<std::string> want(kSoundFiles.begin(), kSoundFiles.end());
  std::set<std::string> got;
  // Identical sample vectors collapse into one set entry, so the set's size equals the count only
  // when all sounds differ.
  std::set<std::vector<std::int32_t>> different;
  for (const Sound& s : sounds()) {
    got.insert(s.file);
    different.insert(s.samples);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(different.size(), sounds().size()) << "no two sounds alike";
}

TEST(Sounds, ShortAudibleAndWithoutClicks) {
  for (const Sound& s : sounds()) {
    EXPECT_GE(seconds(s), 0.05) << s.file;
    EXPECT_LE(seconds(s), 1.6) << s.file;
    // Peaks between 9830 and 27851, that is 30% and 85% of full scale.
    EXPECT_GE(peak(s), 32767 * 3 / 10) << s.file;
    EXPECT_LE(peak(s), 32767 * 85 / 100) << s.file << ": room left before clipping";
    ASSERT_FALSE(s.samples.empty());
    // 700 is about 2% of full scale.
    EXPECT_LT(std::abs(s.samples.front()), 700) << s.file << " starts with a click";
    EXPECT_LT(std::abs(s.samples.back()), 700) << s.file << " ends with a click";
  }
}

TEST(Sounds, TheHopHeardAtEveryStepIsTheShortestAndQuietest) {
  const Sound& hop = named(kHopSoundFile);
  for (const Sound& s : sounds()) {
    if (s.file == hop.file) continue;
    EXPECT_LT(seconds(hop), seconds(s)) << s.file;
    EXPECT_LT(peak(hop), peak(s)) << s.file;
  }
  // Short enough that steps held at one per frame (30 ms) still hop in a rhythm.
  EXPECT_LE(seconds(hop), 0.1);
}

// Little-endian read, building from the highest byte down; bytes 0x22, 0x56 give 0x5622, which is
// 22050. b.at throws if the field runs past the file.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
  return v;
}

TEST(Sounds, TheBuildWritesThemAs22050HzSixteenBitMonoWaves) {
  for (const Sound& s : sounds()) {
    std::ifstream in(std::string(FEATHERDASH_RUN) + "/" + s.file, std::ios::binary);
    ASSERT_TRUE(in) << s.file << " is not in the run folder";
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(b.size(), 44u) << s.file;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << s.file;
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << s.file;
    // Offsets of the canonical 44-byte WAV header: format at 20, channels 22, rate 24, bits per
    // sample 34, data size 40.
    EXPECT_EQ(le(b, 20, 2), 1u) << s.file << ": PCM";
    EXPECT_EQ(le(b, 22, 2), 1u) << s.file << ": mono";
    EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(kSoundRate)) << s.file;
    EXPECT_EQ(le(b, 34, 2), 16u) << s.file;
    ASSERT_EQ(le(b, 40, 4), s.samples.size() * 2) << s.file;
    ASSERT_EQ(b.size(), 44u + s.samples.size() * 2) << s.file;
    for (std::size_t i = 0; i < s.samples.size(); ++i)
      ASSERT_EQ(static_cast<std::int16_t>(le(b, 44 + 2 * i, 2)), s.samples[i]) << s.file << " sample " << i;
  }
}

}  // namespace
