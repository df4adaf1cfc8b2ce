// Sound: lazy device, replacement of a playing sound, pausing when done, closing when quiet,
// sounds kept small, silence on bad input.
// Runs with SDL's dummy audio driver, which drains the queue in real time.
#include "platform/sound.h"
#include "tools/assetkit/assetkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
namespace sound = platform::sound;

namespace {

std::vector<std::uint8_t> tone(int millis, int rate = 22050, int bits = 8) {
  std::vector<std::int32_t> samples;
  const int n = rate * millis / 1000;
  samples.reserve(static_cast<std::size_t>(n));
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

// 16-bit stereo at 44100 Hz, the device's own format, so it reaches the device as the file holds
// it. No sample is 0, so the sound stands out from the silence around it.
std::vector<std::uint8_t> deviceTone(int millis, double pitch) {
  std::vector<std::int32_t> samples;
  const int n = 44100 * millis / 1000;
  for (int i = 0; i < n; ++i) {
    const double s = std::sin(i * 2 * M_PI * pitch / 44100);
    samples.push_back(static_cast<std::int32_t>(6000 + 3000 * s));
    samples.push_back(static_cast<std::int32_t>(-6000 + 2000 * s));
  }
  return assetkit::encodeWav(44100, 16, 2, samples);
}

// The samples of a WAV image made by assetkit: what follows its 44-byte header.
std::vector<std::uint8_t> samplesOf(const std::vector<std::uint8_t>& wav) { return {wav.begin() + 44, wav.end()}; }

// What the device was given, with the silence before and after it taken off.
std::vector<std::uint8_t> heard(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // Silence is whole zero frames of four bytes.
  std::size_t begin = 0, end = bytes.size() / 4 * 4;
  auto silent = [&](std::size_t at) { return std::all_of(&bytes[at], &bytes[at] + 4, [](auto b) { return b == 0; }); };
  while (begin < end && silent(begin)) begin += 4;
  while (end > begin && silent(end - 4)) end -= 4;
  return {bytes.begin() + static_cast<std::ptrdiff_t>(begin), bytes.begin() + static_cast<std::ptrdiff_t>(end)};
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

// glibc maps a large block of its own and gives it back when freed, until a freed one raises that
// threshold; then blocks of that size stay in the heap for good. A second of 8-bit mono becomes
// some 176 KB at the device. Run in a process of its own, whose heap no other test has used.
TEST(SoundHeap, PlayingLeavesMallocsLargeBlocksAsTheyWere) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator has no mapped blocks to count";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto wav = tone(1000);
        sound::playMemory(wav);
        const bool played = sound::isPlaying();
        sound::stop();
        sound::playMemory(wav);
        sound::shutdown();
        static void* volatile block;
        const auto before = mallinfo2().hblks;
        block = std::malloc(200u << 10);
        const auto during = mallinfo2().hblks;
        std::free(block);
        std::_Exit(!played ? 2 : during == before + 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "")
      << "exit 1: a 200 KB block came from the heap; exit 2: the sound did not play";
#endif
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

// SDL's disk driver writes what the device plays to a file, in real time.
class SoundHeard : public ::testing::Test {
 protected:
  void SetUp() override {
    sound::shutdown();
    // A file of its own: the tests may run side by side.
    file_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("heard-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
             std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(file_);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override {
    sound::shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
  }
  // Waits for the device to go quiet and closes it, so the file is complete.
  std::vector<std::uint8_t> played() {
    EXPECT_TRUE(waitFor([] { return sound::devicePaused(); }, 5s));
    sound::shutdown();
    return heard(file_);
  }
  std::filesystem::path file_;
};

TEST_F(SoundHeard, TheDeviceGetsEveryByteOfTheSoundOnce) {
  const auto wav = deviceTone(300, 440);
  sound::playMemory(wav);
  const auto out = played();
  EXPECT_EQ(out.size(), samplesOf(wav).size());
  EXPECT_TRUE(out == samplesOf(wav));
}

TEST_F(SoundHeard, AReplacedSoundIsCutAndTheNewOnePlaysWhole) {
  const auto first = deviceTone(2000, 440), second = deviceTone(200, 660);
  sound::playMemory(first);
  std::this_thread::sleep_for(200ms);
  sound::playMemory(second);
  const auto out = played();
  const auto a = samplesOf(first), b = samplesOf(second);
  ASSERT_GT(out.size(), b.size());
  const auto cut = static_cast<std::ptrdiff_t>(out.size() - b.size());
  // Some of the first sound, from its start, then the whole of the second.
  EXPECT_LT(out.size(), a.size());
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + cut, a.begin()));
  EXPECT_TRUE(std::equal(out.begin() + cut, out.end(), b.begin(), b.end()));
}

TEST_F(SoundHeard, ASoundPlayedAgainSoundsTheSame) {
  const auto wav = deviceTone(150, 550);
  for (int i = 0; i < 2; ++i) {
    sound::playMemory(wav);
    EXPECT_TRUE(played() == samplesOf(wav)) << "play " << i + 1;
  }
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
