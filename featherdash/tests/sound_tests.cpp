// Sound: WAV images into the 64 slots, read as SDL read them, slots mixed on a device opened at the
// first sound and paused when silent, the game's events each with their sound, M and the settings
// file that keeps it, and the samples SDL's disk driver really writes.
#include "core/game.h"
#include "core/sound_setting.h"
#include "test_support.h"
#include "ui/sdl_devices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace featherdash {
namespace {

using namespace test;

// ---- slots ----

TEST(SoundSlots, WaveImagesAreLoadedIntoSlotsAsSixteenBitMonoAt22050Hz) {
  // A converter is attached so sounds at other rates, depths and channel counts are turned into
  // the mixer's form; without one, only that form loads, as a later test shows.
  InputSound io;
  SdlSampleConverter converter;
  io.converter = &converter;
  ASSERT_EQ(start_sound(io), 1);
  // 0.1 s of sound stored four ways: the slot holds 2205 samples each time.
  auto stored = [](int rate, int bits, int channels) {
    std::vector<std::uint8_t> b;
    const int frames = rate / 10, frameBytes = bits / 8 * channels;
    const auto data = static_cast<std::uint32_t>(frames * frameBytes);
    putTag(b, "RIFF");
    put32(b, 36 + data);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    put32(b, static_cast<std::uint32_t>(rate * frameBytes));
    put16(b, static_cast<std::uint32_t>(frameBytes));
    put16(b, static_cast<std::uint32_t>(bits));
    putTag(b, "data");
    put32(b, data);
    // These bytes are only filler; the test counts samples, not their values.
    for (std::uint32_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>(i * 37));
    return b;
  };
  const struct { int rate, bits, channels; } cases[] = {{22050, 16, 1}, {44100, 16, 2}, {11025, 8, 1}, {22050, 8, 2}};
  for (const auto& c : cases) {
    ASSERT_EQ(loadSound(io, 3, stored(c.rate, c.bits, c.channels)), 1) << c.rate << " Hz " << c.bits << " bits";
    // Each case holds a tenth of a second, so whatever the source rate or channel count, the slot
    // ends near 2205 samples at 22050 Hz. 44100 Hz stereo, for one, is 4410 frames of 4 bytes,
    // 17640 bytes in all, halved in rate and folded to one channel. The margin of 8 samples allows
    // for rounding in the rate change.
    EXPECT_NEAR(static_cast<double>(io.slots[3].buffer.size()), 2205.0, 8.0) << c.rate << " Hz " << c.bits << " bits";
    // size mirrors the buffer's length, rate is the mixer's whatever the source rate, and id is
    // the slot's own number.
    EXPECT_EQ(io.slots[3].size, static_cast<std::int32_t>(io.slots[3].buffer.size()));
    EXPECT_EQ(io.slots[3].rate, kMixRate);
    EXPECT_EQ(io.slots[3].id, 3);
  }
}

TEST(SoundSlots, WhatIsNoSoundIsRefusedAndTheSlotKeepsItsOwn) {
  InputSound io;
  start_sound(io);
  // Slot 2 first holds a good sound, so the refusals below can be seen to leave it alone.
  ASSERT_EQ(loadSound(io, 2, makeWav(testSound(2))), 1);
  std::vector<std::uint8_t> cut = makeWav(testSound(2));
  // Thirty bytes end inside the format chunk, before any sound.
  cut.resize(30);
  std::vector<std::uint8_t> cutInTheSound = makeWav(testSound(2));
  // A hundred bytes keep the headers but end partway through the sound.
  cutInTheSound.resize(100);
  std::vector<std::uint8_t> notWave = makeWav(testSound(2));
  // Byte 8 starts the WAVE tag.
  notWave[8] = 'X';
  std::vector<std::uint8_t> claimsMore = makeWav(testSound(2));
  claimsMore[40 + 3] = 0x09;  // the data chunk says 150 MB
  std::vector<std::uint8_t> noData = makeWav(testSound(2));
  // Byte 36 starts the data tag; a capital D turns it into a chunk of another name, so no sound is
  // found.
  noData[36] = 'D';
  const std::vector<std::vector<std::uint8_t>> bad = {{},
                                                      cut,
                                                      cutInTheSound,
                                                      notWave,
                                                      claimsMore,
                                                      noData,
                                                      std::vector<std::uint8_t>(100, 0),
                                                      makeWav(testSound(2), 1000),
                                                      makeWav(testSound(2), 400000)};
  // Every one of these images returns 0 and leaves slot 2 as it was.
  for (const auto& bytes : bad) EXPECT_EQ(loadSound(io, 2, bytes), 0) << bytes.size() << " bytes";
  EXPECT_EQ(io.slots[2].buffer.size(), 2205u) << "the sound it held stays";
  // Slots run from 0 to 63; numbers outside that range are refused.
  EXPECT_EQ(loadSound(io, 64, makeWav(testSound(2))), 0) << "no slot 64";
  EXPECT_EQ(loadSound(io, -1, makeWav(testSound(2))), 0);
  // A file that cannot be opened is refused the same way.
  EXPECT_EQ(loadSoundFile(io, 2, "/nonexistent/hop.wav"), 0);
}

TEST(SoundSlots, ChunksBeforeTheSoundAreSteppedOverWithTheirPadding) {
  InputSound io;
  start_sound(io);
  // An odd-sized LIST chunk (three bytes and a pad byte) between the format and the sound.
  const std::vector<std::uint8_t> plain = makeWav(testSound(1));
  // Bytes 0 to 35 are the RIFF header and the format chunk, so the LIST chunk goes in just before
  // the data chunk.
  std::vector<std::uint8_t> wav(plain.begin(), plain.begin() + 36);
  putTag(wav, "LIST");
  // The chunk says 3 bytes but 4 follow: chunks take an even number of bytes. A reader that
  // skipped only the stated size would land one byte short of the data tag.
  put32(wav, 3);
  for (char v : {'a', 'b', 'c', '\0'}) wav.push_back(static_cast<std::uint8_t>(v));
  wav.insert(wav.end(), plain.begin() + 36, plain.end());
  ASSERT_EQ(loadSound(io, 1, wav), 1);
  EXPECT_EQ(io.slots[1].buffer.size(), 2205u);
  // The first sample matching shows the sound was read from its true start, not a byte off.
  EXPECT_EQ(io.slots[1].buffer[0], testSound(1)[0]);
}

TEST(SoundSlots, ASoundLongerThanTenSecondsIsCut) {
  InputSound io;
  start_sound(io);
  ASSERT_EQ(loadSound(io, 0, makeWav(std::vector<std::int16_t>(12 * kMixRate, 100))), 1);
  // Twelve seconds are given; the slot keeps only the first kMaxSoundSeconds of them.
  EXPECT_EQ(io.slots[0].buffer.size(), static_cast<std::size_t>(kMaxSoundSeconds * kMixRate));
}

// ---- the reader against SDL's ----

// A WAV image of the given format chunk (16 bytes, or 40 in the extensible form naming `tag` in its
// subformat) and data.
struct WaveForm {
  // Tests write forms in this field order, as {tag, channels, rate, bits, blockAlign, extensible}.
  // blockAlign is written as given, not derived from bits and channels, so inconsistent forms can
  // be made.
  int tag = 1, channels = 1, rate = 22050, bits = 16, blockAlign = 2;
  bool extensible = false;
};
std::vector<std::uint8_t> waveImage(const WaveForm& f, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b;
  const std::uint32_t fmt = f.extensible ? 40 : 16;
  putTag(b, "RIFF");
  // The RIFF length counts WAVE, the format chunk with its header, the data chunk's header and
  // data, and the pad byte that an odd data size needs.
  put32(b, static_cast<std::uint32_t>(4 + 8 + fmt + 8 + data.size() + (data.size() & 1)));
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, fmt);
  // The extensible form puts 0xFFFE here and carries the real tag in the subformat below.
  put16(b, f.extensible ? 0xFFFE : static_cast<std::uint32_t>(f.tag));
  put16(b, static_cast<std::uint32_t>(f.channels));
  put32(b, static_cast<std::uint32_t>(f.rate));
  put32(b, static_cast<std::uint32_t>(f.rate * f.blockAlign));
  put16(b, static_cast<std::uint32_t>(f.blockAlign));
  put16(b, static_cast<std::uint32_t>(f.bits));
  if (f.extensible) {
    // 22 bytes of extension follow: valid bits, a speaker mask and the 16-byte subformat.
    put16(b, 22);
    put16(b, static_cast<std::uint32_t>(f.bits));
    put32(b, 0);  // no speaker positions
    // The subformat begins with the tag; the fourteen fixed bytes after it complete it.
    put16(b, static_cast<std::uint32_t>(f.tag));
    for (std::uint8_t v : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      b.push_back(v);
  }
  putTag(b, "data");
  put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // The pad keeps the image's length even; it is counted in the RIFF length but not in the data
  // chunk's.
  if (data.size() & 1) b.push_back(0);
  return b;
}

// Bytes that are a fair sound in any depth: a slow wave through every value, and some noise.
std::vector<std::uint8_t> soundBytes(std::size_t count, bool floats) {
  std::vector<std::uint8_t> b;
  Random15 noise;
  // The loop runs on the byte count, not on i, because a float takes four bytes and a byte sample
  // takes one.
  for (std::size_t i = 0; b.size() < count; ++i) {
    if (floats) {
      // A sine of amplitude 0.9, so floats stay inside -1 to 1, with a few thousandths of noise
      // added.
      const float v =
          static_cast<float>(0.9 * std::sin(static_cast<double>(i) * 0.05)) + (noise.next() % 7 - 3) * 1e-3f;
      std::uint32_t word;
      std::memcpy(&word, &v, 4);
      put32(b, word);
    } else {
      // i * 7 wraps through every byte value, with up to 4 added as noise.
      b.push_back(static_cast<std::uint8_t>(i * 7 + noise.next() % 5));
    }
  }
  // Trims the last float when count is not a multiple of four.
  b.resize(count);
  return b;
}

// What the slots held while SDL read the sounds itself: SDL's own reader, then the same conversion.
std::vector<std::int16_t> readBySdl(const std::vector<std::uint8_t>& wav) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The argument 1 lets SDL close the memory stream. A sound SDL cannot read comes back empty.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &data, &length))
    return {};
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  WaveSound sound;
  // Any format other than these three is taken as 16-bit.
  sound.type = spec.format == AUDIO_U8       ? SampleType::U8
               : spec.format == AUDIO_S32LSB ? SampleType::S32
               : spec.format == AUDIO_F32LSB ? SampleType::F32
                                             : SampleType::S16;
  sound.channels = spec.channels;
  sound.rate = spec.freq;
  // Drops a final partial frame and keeps no more than kMaxSoundSeconds of sound; 4003 bytes of
  // 16-bit stereo, at four bytes a frame, keep 4000.
  sound.bytes.assign(data, data + std::min<std::uint64_t>(length - length % frameBytes,
                                                          std::uint64_t{kMaxSoundSeconds} * spec.freq * frameBytes));
  // The bytes were copied above, so SDL's buffer can be freed before the conversion.
  SDL_FreeWAV(data);
  return SdlSampleConverter().toMixForm(sound);
}

std::vector<std::int16_t> readBySlots(const std::vector<std::uint8_t>& wav) {
  // A fresh set of slots for each image, with the converter, so one case cannot leave a sound
  // behind for the next.
  InputSound io;
  SdlSampleConverter converter;
  io.converter = &converter;
  start_sound(io);
  // A refused image gives an empty vector, just as SDL's failure does in readBySdl.
  if (!loadSound(io, 0, wav)) return {};
  return io.slots[0].buffer;
}

TEST(SoundReader, EveryFormAPlayerMayUseIsReadAsSdlReadIt) {
  const struct {
    const char* what;
    WaveForm form;
    std::size_t bytes;
  } cases[] = {
      {"16-bit mono, the game's own", {1, 1, 22050, 16, 2}, 4410},
      {"8-bit mono", {1, 1, 22050, 8, 1}, 3000},
      {"8-bit mono at 11025 Hz", {1, 1, 11025, 8, 1}, 3001},
      {"8-bit stereo at 8000 Hz", {1, 2, 8000, 8, 2}, 1600},
      {"16-bit stereo at 44100 Hz", {1, 2, 44100, 16, 4}, 17640},
      {"16-bit stereo, a byte short of the last frame", {1, 2, 22050, 16, 4}, 4003},
      {"16-bit mono at 48000 Hz", {1, 1, 48000, 16, 2}, 9600},
      {"24-bit mono at 32000 Hz", {1, 1, 32000, 24, 3}, 9600},
      {"24-bit stereo", {1, 2, 44100, 24, 6}, 12000},
      {"32-bit stereo", {1, 2, 44100, 32, 8}, 16000},
      {"32-bit float stereo", {3, 2, 44100, 32, 8}, 16000},
      {"32-bit float mono", {3, 1, 22050, 32, 4}, 8000},
      {"six channels", {1, 6, 48000, 16, 12}, 24000},
      {"A-law", {6, 1, 8000, 8, 1}, 1600},
      {"mu-law stereo", {7, 2, 8000, 8, 2}, 1600},
      {"extensible 16-bit", {1, 2, 44100, 16, 4, true}, 8000},
      {"extensible float", {3, 1, 96000, 32, 4, true}, 8000},
      {"block alignment of one byte", {1, 1, 22050, 16, 1}, 4410},
  };
  // Both readers must give the same samples, one for one. Odd sizes such as 3001 bring a pad byte,
  // 4003 brings a partial frame, and a block alignment of one byte must be taken just as SDL takes
  // it.
  for (const auto& c : cases) {
    const auto wav = waveImage(c.form, soundBytes(c.bytes, c.form.tag == 3));
    const auto bySdl = readBySdl(wav);
    // SDL must have read the image; otherwise two empty results would compare equal and prove
    // nothing.
    ASSERT_FALSE(bySdl.empty()) << c.what << ": SDL read it";
    EXPECT_EQ(readBySlots(wav), bySdl) << c.what;
  }
}

TEST(SoundReader, WhatIsNoSoundOfTheseFormsIsRefused) {
  const std::vector<std::uint8_t> data = soundBytes(2000, false);
  const struct {
    const char* what;
    std::vector<std::uint8_t> wav;
  } cases[] = {
      {"12-bit", waveImage({1, 1, 22050, 12, 2}, data)},
      {"64-bit float", waveImage({3, 1, 22050, 64, 8}, data)},
      {"16-bit A-law", waveImage({6, 1, 8000, 16, 2}, data)},
      {"no channels", waveImage({1, 0, 22050, 16, 2}, data)},
      {"nine channels", waveImage({1, 9, 22050, 16, 18}, data)},
      {"at 1000 Hz", waveImage({1, 1, 1000, 16, 2}, data)},
      {"no block alignment", waveImage({1, 1, 22050, 16, 0}, data)},
      {"a block of three bytes", waveImage({1, 1, 22050, 16, 3}, data)},
      {"MS ADPCM", waveImage({2, 1, 22050, 4, 256}, data)},
      {"an extensible format naming nothing known", waveImage({0x55, 1, 22050, 16, 2, true}, data)},
      {"no sound in it", waveImage({1, 1, 22050, 16, 2}, {})},
  };
  // Every form here yields no samples at all.
  for (const auto& c : cases) EXPECT_EQ(readBySlots(c.wav), std::vector<std::int16_t>{}) << c.what;
  // A format chunk after the sound, and a sound with no format chunk at all.
  auto late = waveImage({}, data);
  // Bytes 0 to 11 are the RIFF header and bytes 12 to 35 the format chunk, so this keeps only the
  // header and the data chunk.
  std::vector<std::uint8_t> swapped(late.begin(), late.begin() + 12);
  swapped.insert(swapped.end(), late.begin() + 36, late.end());
  EXPECT_FALSE(readWave(swapped)) << "no format before the sound";
  // With the format chunk appended after the data, the image is still refused: the format must
  // come before the sound.
  swapped.insert(swapped.end(), late.begin() + 12, late.begin() + 36);
  EXPECT_FALSE(readWave(swapped)) << "the format after the sound";
  // The RIFF header's length bounds the chunks: a sound beyond it is not the file's.
  auto bounded = waveImage({}, data);
  // A length of 20 covers WAVE and only 16 bytes after it, ending partway through the format
  // chunk, so the data chunk at byte 36 lies outside.
  bounded[4] = 20;
  bounded[5] = bounded[6] = bounded[7] = 0;
  EXPECT_FALSE(readWave(bounded));
}

TEST(SoundReader, WithoutAConverterOnlySoundsInTheMixersFormAreTaken) {
  InputSound io;
  start_sound(io);
  const auto data = soundBytes(4000, false);
  // Without a converter, 16-bit mono at 22050 Hz is taken byte for byte.
  EXPECT_EQ(loadSound(io, 0, waveImage({1, 1, 22050, 16, 2}, data)), 1);
  ASSERT_EQ(io.slots[0].buffer.size(), 2000u);
  // Sample 1 is bytes 2 and 3, read little-endian.
  EXPECT_EQ(io.slots[0].buffer[1], static_cast<std::int16_t>(data[2] | (data[3] << 8)));
  // 8-bit, stereo, 44100 Hz and A-law all need converting, so each is refused.
  for (const WaveForm& other : {WaveForm{1, 1, 22050, 8, 1}, WaveForm{1, 2, 22050, 16, 4}, WaveForm{1, 1, 44100, 16, 2},
                                WaveForm{6, 1, 8000, 8, 1}})
    EXPECT_EQ(loadSound(io, 1, waveImage(other, data)), 0) << other.tag << " " << other.bits << " " << other.rate;
  EXPECT_TRUE(io.slots[1].buffer.empty());
}

TEST(SoundSlots, StoppingRewindsAndStopSoundReleasesEverything) {
  InputSound io;
  start_sound(io);
  ASSERT_EQ(loadSound(io, 4, makeWav(testSound(4))), 1);
  ASSERT_EQ(playSound(io, 4), 1);
  EXPECT_TRUE(soundPlaying(io, 4));
  // A position partway through, so the test can see that stopping puts it back to 0.
  io.slots[4].position = 100;
  EXPECT_EQ(stop_sound_slot(io, 4), 1);
  EXPECT_FALSE(soundPlaying(io, 4));
  EXPECT_EQ(io.slots[4].position, 0u) << "rewound";
  playSound(io, 4);
  // stop_all_sounds stops the slot without emptying it. stop_sound below also frees every buffer,
  // after which slot 4 no longer plays.
  EXPECT_EQ(stop_all_sounds(io), 1);
  EXPECT_FALSE(soundPlaying(io, 4));
  // Slot 5 was never loaded.
  EXPECT_EQ(playSound(io, 5), 0) << "an empty slot plays nothing";
  EXPECT_EQ(stop_sound(io), 1);
  EXPECT_TRUE(io.slots[4].buffer.empty());
  EXPECT_EQ(playSound(io, 4), 0);
}

TEST(SoundSlots, TheDeviceOpensAtTheFirstSoundPausesWhenSilentAndClosesWhenSoundIsOff) {
  InputSound io;
  io.device = std::make_unique<SdlSoundDevice>();
  ASSERT_EQ(start_sound(io), 1);
  ASSERT_EQ(loadSound(io, 0, makeWav(testSound(0, 1100))), 1);  // 50 ms
  // Loading alone does not open the device; the first playSound does.
  EXPECT_FALSE(io.deviceOpen);
  ASSERT_EQ(playSound(io, 0), 1);
  ASSERT_TRUE(io.deviceOpen);
  EXPECT_FALSE(io.devicePaused);
  // The dummy driver plays in real time: the slot ends, stops and rewinds by itself.
  for (int i = 0; i < 200 && soundPlaying(io, 0); ++i) SDL_Delay(10);
  EXPECT_FALSE(soundPlaying(io, 0));
  EXPECT_EQ(io.slots[0].position, 0u);
  // The slot ended while the device ran; updateSound is what sees nothing playing and pauses it.
  updateSound(io);
  EXPECT_TRUE(io.devicePaused) << "nothing left to play";
  setSoundOn(io, false);
  EXPECT_FALSE(io.deviceOpen) << "closed with sound off";
  // With sound off, playSound refuses and does not reopen the device.
  EXPECT_EQ(playSound(io, 0), 0);
  EXPECT_FALSE(io.deviceOpen);
  setSoundOn(io, true);
  ASSERT_EQ(playSound(io, 0), 1);
  // devicesOpened counts every opening, the first one included.
  EXPECT_EQ(io.devicesOpened, 2) << "opened again at the next sound";
  stop_sound(io);
}

// ---- the game's sounds ----

struct SoundGame {
  GameFiles files;
  ScriptedKeys keys;
  FakeClock clock;
  std::unique_ptr<World> w = makeWorld();
  StartReport report;

  // The folder takes the given name, and lanes = false leaves the lane file out. The start report
  // is kept so tests can check its sound warning.
  explicit SoundGame(const std::string& name, const fs::path& settings = {}) : files(name, {.lanes = false}) {
    w->dataDir = files.dir;
    w->settingsFile = settings;
    w->display.clock = &clock;
    report = start_game(*w, &keys, &keys);
  }
  ~SoundGame() { stop_game(*w); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) run_frame(*w);
  }
  // Slots are listed in id order, so each expected list must give its sounds in ascending slot
  // order.
  std::vector<int> playing() {
    std::vector<int> ids;
    for (int id = 0; id < kSoundSlots; ++id)
      if (soundPlaying(w->io, id)) ids.push_back(id);
    return ids;
  }
};

TEST(GameSounds, EveryEventPlaysItsOwnSound) {
  const struct {
    const char* what;
    std::function<void(SoundGame&)> setUp;
    int frames;
    std::vector<int> heard;
  } cases[] = {
      {"a step", [](SoundGame& t) { t.keys.press(DIK_UP); }, 1, {kSoundHop}},
      {"a car",
       [](SoundGame& t) {
         // This case alone writes lanes, reads them and restarts the level, so there is a car to
         // stand on.
         writeText(t.files.dir / kLaneFile, makeLanes());
         read_lane_data(t.w->layouts, t.files.dir / kLaneFile);
         start_level(*t.w);
         const BOB& car = t.w->lanes[2].cars[0];
         // Putting the player on the first car of lane 2 makes the next frame squash it.
         set_bob_position(&t.w->player, car.x, car.y);
       },
       1,
       {kSoundSquash}},
      {"the fox",
       [](SoundGame& t) {
         t.w->game.chaser_on = 1;
         set_bob_position(&t.w->chaser, 300, 256);
         // The player stands 10 to the right of the chaser and 15 below it.
         set_bob_position(&t.w->player, 310, 271);
       },
       1,
       {kSoundCaught}},
      {"the hawk",
       [](SoundGame& t) {
         t.w->game.hunter_on = 1;
         // With no velocity and a long turn interval, the hunter stays where it is put, above its
         // marker beside the player.
         set_bob_velocity(&t.w->hunter, 0, 0);
         t.w->game.turn_interval = 100000;
         set_bob_position(&t.w->hunter, 290, 204);
         set_bob_position(&t.w->hunter_marker, 290, 256);
         set_bob_position(&t.w->player, 300, 256);
       },
       1,
       {kSoundTaken}},
      {"a goal", [](SoundGame& t) { set_bob_position(&t.w->player, 60, 40); }, 1, {kSoundGoal}},
      {"an extra life",
       [](SoundGame& t) {
         t.w->game.score = 1950;
         set_bob_position(&t.w->player, 60, 40);
       },
       52,
       {kSoundGoal, kSoundExtraLife}},
      {"the sixth goal",
       [](SoundGame& t) {
         t.w->game.crossings = 5;
         set_bob_position(&t.w->player, 60, 40);
       },
       52,
       {kSoundGoal, kSoundLevelDone}},
      {"the last life",
       [](SoundGame& t) {
         // One life left and dying from a timer of 0, so the frames run the death out into game
         // over.
         t.w->game.lives = 1;
         t.w->game.mode = MODE_DYING;
         t.w->game.mode_timer = 0;
       },
       102,
       {kSoundGameOver}},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, numbered by its index in cases.
    SoundGame t(std::string("events_") + std::to_string(&c - cases));
    ASSERT_TRUE(t.report.soundWarning.empty()) << t.report.soundWarning;
    // The first frame builds the level. The hunter and chaser are then switched off and every
    // sound is stopped, so only the set-up's event is heard.
    t.frames(1);
    t.w->game.hunter_on = t.w->game.chaser_on = 0;
    stop_all_sounds(t.w->io);
    c.setUp(t);
    t.frames(c.frames);
    EXPECT_EQ(t.playing(), c.heard) << c.what;
  }
}

TEST(GameSounds, AHopComesWithAStepNotWithAKeyAgainstTheEdge) {
  SoundGame t("hops");
  t.frames(1);
  // At y 32, the step up is blocked by the top edge: the player stays put and no hop plays. The
  // step down that follows does hop.
  set_bob_position(&t.w->player, 304, 32);
  t.keys.press(DIK_UP);
  t.frames(1);
  EXPECT_EQ(t.w->player.y, 32);
  EXPECT_TRUE(t.playing().empty()) << "no step, no hop";
  t.keys.releaseAll();
  t.keys.press(DIK_DOWN);
  t.frames(1);
  EXPECT_EQ(t.playing(), std::vector<int>{kSoundHop});
  // Held down, the step of the next frame does not cut the hop short: it plays to its end.
  t.w->io.slots[kSoundHop].position = 50;
  t.frames(1);
  EXPECT_EQ(t.w->io.slots[kSoundHop].position, 50u);
}

TEST(GameSounds, MissingSoundsAreNamedAndTheGamePlaysOnInSilence) {
  GameFiles files("no_sounds", {.sounds = false});
  // The goal sound is removed and the hop sound made unreadable; the warning must name both while
  // the pictures still load.
  fs::remove(files.dir / kGoalSoundFile);
  writeText(files.dir / kHopSoundFile, "not a sound");
  auto w = makeWorld();
  w->dataDir = files.dir;
  const StartReport report = start_game(*w);
  EXPECT_TRUE(report.picturesOk);
  EXPECT_NE(report.soundWarning.find(kHopSoundFile), std::string::npos) << report.soundWarning;
  EXPECT_NE(report.soundWarning.find(kGoalSoundFile), std::string::npos) << report.soundWarning;
  run_frame(*w);
  set_bob_position(&w->player, 60, 40);
  run_frame(*w);
  // The goal is still reached even though its sound is missing.
  EXPECT_EQ(w->game.mode, MODE_HOME);
  stop_game(*w);
}

// ---- M and the settings file ----

struct SettingsFolder {
  // The folder is named by process id, so runs side by side do not share it; it is cleared both
  // before and after use.
  fs::path dir = fs::temp_directory_path() / ("featherdash_settings_" + std::to_string(::getpid()));
  SettingsFolder() { fs::remove_all(dir); }
  ~SettingsFolder() { fs::remove_all(dir); }
};

TEST(SoundSetting, ZeroIsOffAndAnythingElseIsOn) {
  SettingsFolder f;
  fs::create_directories(f.dir);
  const fs::path file = f.dir / kSettingsFile;
  // With no settings file, sound is on.
  EXPECT_TRUE(readSoundSetting(file)) << "no file";
  const struct {
    std::string text;
    bool on;
  } cases[] = {
      {"[Options]\nSound=0\n", false},
      {"[options]\r\nsound = 0\r\n", false},
      {"[Options]\nSound=1\n", true},
      {"[Options]\nSound=\n", true},
      {"[Options]\nSound=off\n", true},
      {"[Other]\nSound=0\n", true},
      {"Sound=0\n", true},
      {std::string("\0\xff[Opt\xfe", 7), true},
      {"[Options]\nSound=0x0\n", false},
  };
  // Only a value read as zero under an [Options] section turns sound off. Section and key match in
  // any case, CRLF and spaces around = are accepted, and 0x0 counts as zero. An empty value, a
  // word, another section, no section or binary junk all leave sound on.
  for (const auto& c : cases) {
    writeText(file, c.text);
    EXPECT_EQ(readSoundSetting(file), c.on) << c.text;
  }
}

TEST(SoundSetting, MTurnsSoundOffAndOnAndTheChoiceIsKept) {
  SettingsFolder f;
  // The sub folder does not exist yet, so toggleSound must create it when it saves.
  const fs::path file = f.dir / "sub" / kSettingsFile;
  {
    SoundGame t("m_key", file);
    EXPECT_TRUE(t.w->io.soundOn) << "on until the player says otherwise";
    t.frames(1);
    ASSERT_TRUE(toggleSound(*t.w));
    EXPECT_FALSE(t.w->io.soundOn);
    // Off is written to the file at once, not at the game's end.
    EXPECT_FALSE(readSoundSetting(file)) << "written, its folder made";
    t.keys.press(DIK_UP);
    t.frames(1);
    // A step taken with sound off plays nothing.
    EXPECT_TRUE(t.playing().empty()) << "silent";
  }
  {
    SoundGame t("m_key_again", file);
    // The second game reads the saved choice when it starts.
    EXPECT_FALSE(t.w->io.soundOn) << "the next game starts silent";
    ASSERT_TRUE(toggleSound(*t.w));
    EXPECT_TRUE(t.w->io.soundOn);
    EXPECT_TRUE(readSoundSetting(file));
  }
}

TEST(SoundSetting, AChoiceThatCannotBeSavedStillHoldsForThisGame) {
  SettingsFolder f;
  fs::create_directories(f.dir);
  // A file named blocker stands where the settings folder would have to be made, so saving fails.
  writeText(f.dir / "blocker", "a file where the folder should be");
  SoundGame t("m_unsaved", f.dir / "blocker" / kSettingsFile);
  // toggleSound returns false when the choice cannot be saved, yet sound is off all the same.
  EXPECT_FALSE(toggleSound(*t.w));
  EXPECT_FALSE(t.w->io.soundOn);
}

// ---- real samples ----

// SDL's disk driver writes what the device plays to a file, in real time.
class DiskAudio : public ::testing::Test {
 protected:
  fs::path out_ = fs::temp_directory_path() / ("featherdash_disk_audio_" + std::to_string(::getpid()) + ".raw");
  void SetUp() override {
    fs::remove(out_);
    // SDL reads these variables when its audio opens, so they are set before each test starts a
    // game.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
  }
  void TearDown() override {
    // The dummy driver is put back for the tests that follow.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
    fs::remove(out_);
  }
  // The loudest sample written, 0 when nothing was.
  int loudest() {
    std::ifstream in(out_, std::ios::binary);
    int peak = 0;
    char b[2];
    // Reads little-endian 16-bit samples two bytes at a time; a stray last byte is ignored.
    while (in.read(b, 2)) {
      const auto v =
          static_cast<std::int16_t>(static_cast<std::uint8_t>(b[0]) | (static_cast<std::uint8_t>(b[1]) << 8));
      peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
  }
  // Starts a game from `files` that plays on SDL's audio device (here the disk driver).
  std::unique_ptr<World> startHeard(const GameFiles& files, ScriptedKeys& keys, const fs::path& settings = {}) {
    auto w = makeWorld();
    w->dataDir = files.dir;
    w->settingsFile = settings;
    // An SdlSoundDevice makes the slots play through SDL's audio, which the fixture has pointed at
    // the disk driver.
    w->io.device = std::make_unique<SdlSoundDevice>();
    start_game(*w, &keys, &keys);
    return w;
  }
  // Plays a few frames with the up arrow held, letting the device write for a while.
  void hop(World& w, ScriptedKeys& keys) {
    // The first frame builds the level, so the key pressed after it moves the player.
    run_frame(w);
    keys.press(DIK_UP);
    run_frame(w);
    // The disk driver writes in real time, so a quarter of a second of waiting gives it time to
    // write.
    SDL_Delay(250);
  }
};

TEST_F(DiskAudio, AHopIsHeard) {
  GameFiles files("disk_on", {.lanes = false});
  ScriptedKeys keys;
  auto w = startHeard(files, keys);
  hop(*w, keys);
  EXPECT_EQ(w->io.devicesOpened, 1) << "SDL's disk driver";
  stop_game(*w);
  EXPECT_GT(fs::file_size(out_), 4000u) << "a quarter of a second written";
  EXPECT_GE(loudest(), 7000) << "the hop's samples";
}

TEST_F(DiskAudio, WithSoundOffNothingIsHeard) {
  GameFiles files("disk_off", {.lanes = false});
  SettingsFolder f;
  fs::create_directories(f.dir);
  writeText(f.dir / kSettingsFile, "[Options]\nSound=0\n");
  ScriptedKeys keys;
  auto w = startHeard(files, keys, f.dir / kSettingsFile);
  hop(*w, keys);
  // The step did happen, so the silence comes from the setting and not from a missing hop.
  EXPECT_NE(w->player.y, kPlayerStartY) << "it did step";
  stop_game(*w);
  EXPECT_EQ(loudest(), 0) << "not a sample above silence";
}

TEST_F(DiskAudio, TurningSoundOffSilencesASoundAtOnce) {
  GameFiles files("disk_cut", {.lanes = false});
  // The hop is replaced by three seconds of sound, so it is still playing when sound is turned
  // off.
  writeFile(files.dir / kHopSoundFile, makeWav(testSound(0, 3 * kMixRate)));  // a hop of three seconds
  ScriptedKeys keys;
  auto w = startHeard(files, keys);
  hop(*w, keys);
  toggleSound(*w);
  // Turning sound off closes the device, so the file size taken here must not grow.
  const auto written = fs::file_size(out_);
  SDL_Delay(250);
  EXPECT_EQ(fs::file_size(out_), written) << "the device is closed: nothing more is written";
  EXPECT_LT(written, 3u * kMixRate) << "well before the sound's end";
  stop_game(*w);
}

}  // namespace
}  // namespace featherdash
