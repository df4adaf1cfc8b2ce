// Sound: lazy device, replacement of a playing sound, pausing when done, closing when quiet,
// sounds kept small, silence on bad input.
// Runs with SDL's dummy audio driver, which drains the queue in real time.
#include "platform/sound.h"

#include "tools/assetkit/assetkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace std::chrono_literals;
namespace sound = platform::sound;

namespace {

std::vector<std::uint8_t> tone(int millis, int rate = 22050, int bits = 8) {
  std::vector<std::int32_t> samples;
  const int n = rate * millis / 1000;
  for (int i = 0; i < n; ++i) {
    double s = std::sin(i * 2 * M_PI * 440.0 / rate);
    samples.push_back(bits == 8 ? static_cast<std::int32_t>(128 + 100 * s) : static_cast<std::int32_t>(20000 * s));
  }
  return assetkit::encodeWav(rate, bits, 1, samples);
}

template <class F>
bool waitFor(F pred, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return pred();
}

class Sound : public ::testing::Test {
 protected:
  void TearDown() override { sound::shutdown(); }
};

TEST_F(Sound, DeviceOpensOnFirstSoundAndPausesWhenDone) {
  EXPECT_FALSE(sound::deviceOpen());
  auto wav = tone(150);
  sound::playMemory(wav);
  ASSERT_TRUE(sound::deviceOpen());
  EXPECT_TRUE(sound::isPlaying());
  EXPECT_TRUE(waitFor([] { return sound::devicePaused(); }, 5s));
  EXPECT_FALSE(sound::isPlaying());
}

TEST_F(Sound, DeviceClosesOnceQuietAndOpensAgainForTheNextSound) {
  auto wav = tone(100);
  sound::playMemory(wav);
  ASSERT_TRUE(sound::deviceOpen());
  // An open device, even paused, wakes the program many times a second: it is closed.
  EXPECT_TRUE(waitFor([] { return !sound::deviceOpen(); }, 6s));
  EXPECT_TRUE(sound::devicePaused());
  sound::playMemory(wav);
  EXPECT_TRUE(sound::deviceOpen());
  EXPECT_TRUE(sound::isPlaying());
  EXPECT_TRUE(waitFor([] { return sound::devicePaused(); }, 5s));
}

TEST_F(Sound, StoppingLetsTheDeviceCloseToo) {
  auto wav = tone(3000);
  sound::playMemory(wav);
  ASSERT_TRUE(sound::isPlaying());
  sound::stop();
  EXPECT_TRUE(waitFor([] { return !sound::deviceOpen(); }, 6s));
}

TEST_F(Sound, SoundsAreKeptAsTheirFilesHoldThem) {
  // One second of 8-bit mono at 22050 Hz: 22050 bytes as the file holds it, eight times that as
  // 16-bit stereo at 44100 Hz, the device's usual format.
  auto wav = tone(1000);
  sound::playMemory(wav);
  ASSERT_TRUE(sound::isPlaying());
  EXPECT_GE(sound::keptBytes(), 22050u);
  EXPECT_LT(sound::keptBytes(), 2 * 22050u);
  // Played again, it is not kept twice.
  sound::playMemory(wav);
  EXPECT_LT(sound::keptBytes(), 2 * 22050u);
}

TEST_F(Sound, LibraryVersionIsKnown) {
  const std::string v = sound::libraryVersion();
  EXPECT_EQ(v.rfind("2.", 0), 0u) << v;
}

TEST_F(Sound, NewSoundReplacesOnePlaying) {
  auto longWav = tone(3000);
  auto shortWav = tone(100, 44100, 16);
  sound::playMemory(longWav);
  ASSERT_TRUE(sound::isPlaying());
  auto start = std::chrono::steady_clock::now();
  sound::playMemory(shortWav);
  // The long sound is gone: the device goes quiet long before its three seconds are up.
  ASSERT_TRUE(waitFor([] { return sound::devicePaused(); }, 2500ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST_F(Sound, CallsReturnWithoutWaitingForTheSound) {
  auto wav = tone(2000);
  auto start = std::chrono::steady_clock::now();
  sound::playMemory(wav);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(sound::isPlaying());
  EXPECT_LT(took, 1500ms);
  sound::stop();
  EXPECT_FALSE(sound::isPlaying());
}

TEST_F(Sound, MissingOrBadInputIsSilence) {
  sound::playFile("/nonexistent/drop.wav");
  EXPECT_FALSE(sound::isPlaying());
  std::vector<std::uint8_t> garbage(100, 0x5A);
  sound::playMemory(garbage);
  EXPECT_FALSE(sound::isPlaying());
  auto wav = tone(100);
  std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 30);
  sound::playMemory(truncated);
  EXPECT_FALSE(sound::isPlaying());
  sound::playMemory({});
  EXPECT_FALSE(sound::isPlaying());
}

TEST_F(Sound, NoAudioDeviceIsSilence) {
  sound::shutdown();
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto wav = tone(100);
  sound::playMemory(wav);
  EXPECT_FALSE(sound::deviceOpen());
  EXPECT_FALSE(sound::isPlaying());
  sound::shutdown();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
