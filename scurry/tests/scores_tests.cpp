// The score table file, its validity rules, entering a score, and the sound option.
#include "core/scores.h"
#include "core/sound_option.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace scurry {
namespace {

namespace fs = std::filesystem;

// The constructor removes leftovers from an earlier run before creating the folder. The destructor
// first grants owner_all, then removes the folder, passing an error_code so that it never throws.
struct TempDir {
  fs::path path;
  explicit TempDir(const char* name) : path(fs::temp_directory_path() / name) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

// The stream is a temporary, so it is closed and flushed before the call returns. A failed write
// is not reported.
void writeBytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A missing file fails to open and reads as an empty vector, which the damaged-table test relies
// on.
std::vector<std::uint8_t> fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Ten entries of 28 bytes make 280. In each entry the name starts at offset 0, the level at +22
// and the score at +24, with the low byte first.
TEST(ScoreTable, DefaultTableAndLayout) {
  const auto t = defaultTable();
  EXPECT_TRUE(tableIsValid(t));
  const auto bytes = encodeTable(t);
  ASSERT_EQ(bytes.size(), 280u);
  // Entry 3: "nobody", level 0, score 70, at offset 84.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[84])), "nobody");
  EXPECT_EQ(bytes[84 + 22], 0);
  EXPECT_EQ(bytes[84 + 24], 70);
  EXPECT_EQ(bytes[84 + 25], 0);
  auto back = decodeTable(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(encodeTable(*back), bytes);
  // One byte short is rejected, so decodeTable needs the exact size.
  EXPECT_FALSE(decodeTable(std::span(bytes).first(279)));
}

// The default table runs 100, 90, ... 10, with entry i holding 100 - 10 * i, all at level 0.
TEST(ScoreTable, Validity) {
  struct Case {
    const char* what;
    int entry, score, level;
    bool valid;
  };
  const Case cases[] = {
      {"entry 3 below entry 4", 3, 50, 0, false},
      {"equal scores, upper level higher", 4, 50, 3, true},
      {"equal scores, upper level lower", 5, 60, 2, false},
      {"negative score (entries 8 and 9 alike)", 8, -1, 0, false},
      {"negative last score is never checked", 9, -5, 0, true},
      {"level above 100", 0, 100, 101, false},
      {"level 100", 0, 100, 100, true},
      {"negative level", 2, 80, -1, false},
  };
  // In the "equal scores" cases the changed entry now ties with its neighbour, so only the levels
  // decide which order is allowed.
  for (const auto& tc : cases) {
    auto t = defaultTable();
    t[static_cast<std::size_t>(tc.entry)].score = tc.score;
    t[static_cast<std::size_t>(tc.entry)].level = static_cast<std::int16_t>(tc.level);
    // Copying entry 8 into entry 9 keeps the order intact, so the negative score is the only thing
    // the check can fail on.
    if (tc.entry == 8) t[9] = t[8];
    EXPECT_EQ(tableIsValid(t), tc.valid) << tc.what;
  }
}

TEST(ScoreTable, WhereAScoreGoes) {
  struct Case {
    int score, level, position;  // -1: does not qualify
  };
  // A higher level wins a tie (100 at level 1 goes to 0, while 100 at level 0 goes to 1). A tie
  // with the last entry still qualifies, at 9. A high level does not rescue a score of 9.
  const Case cases[] = {{10, 0, 9}, {5, 0, -1}, {95, 0, 1}, {100, 0, 1}, {100, 1, 0}, {1000, 0, 0}, {9, 39, -1}};
  for (const auto& tc : cases) {
    const auto p = scorePosition(defaultTable(), tc.score, tc.level);
    EXPECT_EQ(p.value_or(-1), tc.position) << tc.score << " at " << tc.level;
  }
  auto t = defaultTable();
  t[1].setName("second");
  t[8].setName("ninth");
  // Inserting at 1 shifts entries 1 ... 8 down by one and drops the old entry 9, so "ninth" (score
  // 20) becomes the last entry.
  insertScore(t, 1, 95, 4);
  EXPECT_EQ(t[1].score, 95);
  EXPECT_EQ(t[1].level, 4);
  EXPECT_EQ(t[2].score, 90);
  EXPECT_EQ(t[2].nameText(), "second");
  EXPECT_EQ(t[9].score, 20);
  EXPECT_EQ(t[9].nameText(), "ninth");
  EXPECT_TRUE(tableIsValid(t));
}

TEST(ScoreTable, NamesEndWithinTheirEntry) {
  HighScoreEntry e;
  // Only 18 characters are kept, and byte 18 holds the terminating zero.
  e.setName("Abcdefghijklmnopqrstuvwxy");  // 25 characters typed
  EXPECT_EQ(e.nameText(), "Abcdefghijklmnopqr");
  EXPECT_EQ(e.name[18], '\0');
  auto bytes = encodeTable(defaultTable());
  // Bytes 28 ... 49 are entry 1's whole 22-byte name field, with no zero. Decoding must stop at
  // the field's end, so the score at +24 is still read as 90.
  for (int i = 0; i < 22; ++i) bytes[static_cast<std::size_t>(28 + i)] = 'Z';  // entry 1: no zero
  const auto t = decodeTable(bytes);
  ASSERT_TRUE(t);
  EXPECT_EQ((*t)[1].nameText(), std::string(22, 'Z'));
  EXPECT_EQ((*t)[1].score, 90);
}

// A damaged table is replaced by the default one, and its bytes are kept beside it first (the
// newest damage wins); a missing one has nothing to keep.
TEST(ScoreFile, StartUpReplacesADamagedTableAndKeepsItsBytes) {
  // SCURRY_RUN names the folder holding a level file, and startUp needs that level file next to
  // the table.
  TempDir dir("scurry_scores_startup");
  fs::copy_file(SCURRY_RUN "/level.lvl", dir.path / "level.lvl");
  const fs::path table = dir.path / "scurry.dat", kept = dir.path / "scurry.dat.damaged";
  auto outOfOrder = encodeTable(defaultTable());
  // Byte 3 * 28 + 24 is the low score byte of entry 3. Setting it to 5 puts entry 3 below entry
  // 4's 60.
  outOfOrder[3 * 28 + 24] = 5;  // entry 3 now lower than entry 4
  const std::vector<std::uint8_t> invalid(outOfOrder.begin(), outOfOrder.end());
  const std::vector<std::uint8_t> shortFile(invalid.begin(), invalid.begin() + 200);
  // 3 << 20 is 3 MiB.
  const std::vector<std::uint8_t> longFile(3 << 20, 0xA5);  // not a table at all, and large
  const std::vector<std::uint8_t> empty;
  const std::string keptLine = "Invalid high score table\nThe damaged table was kept as scurry.dat.damaged.";
  struct Case {
    const char* what;
    const std::vector<std::uint8_t>* bytes;  // null: no file
    std::string dialog;
  };
  const Case cases[] = {
      {"one pair of scores out of order", &invalid, keptLine}, {"short", &shortFile, keptLine},
      {"large and not a table", &longFile, keptLine},          {"empty", &empty, keptLine},
      {"missing", nullptr, "Invalid high score table"},
  };
  // The kept file starts absent and is never cleared between cases. The missing-table case
  // therefore has to leave the previous case's kept bytes untouched.
  fs::remove(kept);
  std::vector<std::uint8_t> lastKept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(table);
    if (c.bytes) writeBytes(table, *c.bytes);
    test::Recorder rec;
    auto g = std::make_unique<GameState>(rec);
    // startUp succeeds in every case. The Recorder joins each dialog's text and caption with " |
    // ".
    ASSERT_TRUE(startUp(*g, 1, {dir.path / "level.lvl", table, {}}));
    EXPECT_EQ(rec.dialogs, std::vector<std::string>{c.dialog + " | Error !"});
    const auto saved = encodeTable(defaultTable());
    // Each damaged or missing table is replaced on disk by the default table.
    EXPECT_EQ(fileBytes(table), std::vector<std::uint8_t>(saved.begin(), saved.end()));
    if (c.bytes) lastKept = *c.bytes;
    EXPECT_EQ(fileBytes(kept), lastKept) << "the newest damage is kept, a missing table keeps nothing";
    // A good table is then taken as it is, without a word, and nothing more is kept.
    test::Recorder quiet;
    auto g2 = std::make_unique<GameState>(quiet);
    ASSERT_TRUE(startUp(*g2, 1, {dir.path / "level.lvl", table, {}}));
    EXPECT_TRUE(quiet.dialogs.empty());
    EXPECT_EQ(fileBytes(kept), lastKept);
  }
}

// When the damaged bytes cannot be kept, the damaged file is not replaced either: the game goes
// on with the default table in memory and says so.
TEST(ScoreFile, ADamagedTableThatCannotBeKeptIsLeftAsItIs) {
  // The kept path is a non-empty folder, so the damaged bytes cannot be written there. The damaged
  // file must then stay as it was on disk.
  TempDir dir("scurry_scores_unkept");
  fs::copy_file(SCURRY_RUN "/level.lvl", dir.path / "level.lvl");
  const fs::path table = dir.path / "scurry.dat";
  const std::vector<std::uint8_t> damaged(100, 7);
  writeBytes(table, damaged);
  fs::create_directories(dir.path / "scurry.dat.damaged" / "in the way");
  test::Recorder rec;
  auto g = std::make_unique<GameState>(rec);
  ASSERT_TRUE(startUp(*g, 1, {dir.path / "level.lvl", table, {}}));
  EXPECT_EQ(rec.dialogs, std::vector<std::string>{"Invalid high score table\nThe damaged table could not be kept as "
                                                  "scurry.dat.damaged, so it was left as it is. | Error !"});
  EXPECT_EQ(fileBytes(table), damaged);
  EXPECT_EQ(g->highScores[0].score, 100) << "the default table in memory";
  EXPECT_TRUE(fs::is_directory(dir.path / "scurry.dat.damaged" / "in the way"));
}

TEST(ScoreFile, EnteringAScore) {
  TempDir dir("scurry_scores_enter");
  test::Fixture f(Maze{});
  f.g->scoreFile = dir.path / "scurry.dat";
  // The typed name is longer than 18 characters, so the saved name is cut to the first 18,
  // trailing space included.
  f.rec.name = "A name far longer than eighteen";
  f.g->highScores = defaultTable();
  ASSERT_TRUE(saveTable(f.g->scoreFile, f.g->highScores));
  // 5 is below the last entry's 10, so it does not qualify and nothing is asked or played.
  enterScore(*f.g, 5, 0);  // does not qualify: no sound, no dialog
  EXPECT_TRUE(f.rec.sounds.empty());
  EXPECT_EQ(f.rec.askedNames, 0);
  enterScore(*f.g, 95, 3);
  EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"VICTORY.WAV"});
  EXPECT_EQ(f.rec.askedNames, 1);
  // The entry is checked in the file written to disk, not only in memory.
  const auto t = readTable(f.g->scoreFile);
  ASSERT_TRUE(t);
  EXPECT_EQ((*t)[1].score, 95);
  EXPECT_EQ((*t)[1].level, 3);
  EXPECT_EQ((*t)[1].nameText(), "A name far longer ");
  EXPECT_EQ((*t)[9].score, 20);
}

TEST(ScoreFile, ShortFileOnEntryLeavesTheTableInMemoryWhole) {
  TempDir dir("scurry_scores_short");
  test::Fixture f(Maze{});
  f.g->scoreFile = dir.path / "scurry.dat";
  auto mine = defaultTable();
  mine[0].score = 5000;
  f.g->highScores = mine;
  auto other = encodeTable(defaultTable());
  // Byte 24 is the low score byte of entry 0. The file is cut to 100 bytes, so it cannot be read
  // as a table.
  other[24] = 0x77;  // a file cut short: its first entry must not leak into the table
  writeBytes(f.g->scoreFile, std::span(other).first(100));
  enterScore(*f.g, 20, 1);
  EXPECT_EQ(f.g->highScores[0].score, 5000);
  // The default entry 8 is 20 at level 0. A 20 at level 1 ranks above it and takes position 8.
  EXPECT_EQ(f.g->highScores[8].score, 20);
  EXPECT_EQ(f.g->highScores[8].level, 1);
}

// Writes fail past a file size limit (EFBIG), for root as for anyone else: a stand-in for a
// full disk.
struct FileSizeLimit {
  // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of ending the process.
  // The old limit is saved and put back by the destructor.
  rlimit old{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit lower = old;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST(ScoreFile, FailedSaveKeepsTheOldFileAndSaysSo) {
  TempDir dir("scurry_scores_fail");
  test::Fixture f(Maze{});
  f.g->scoreFile = dir.path / "scurry.dat";
  f.g->highScores = defaultTable();
  ASSERT_TRUE(saveTable(f.g->scoreFile, f.g->highScores));
  const auto before = fileBytes(f.g->scoreFile);
  {
    // 100 bytes is less than the 280 the table needs, so the save fails partway through.
    FileSizeLimit limit(100);
    enterScore(*f.g, 500, 2);
  }
  EXPECT_EQ(f.rec.dialogs,
            std::vector<std::string>{"File Save Error...\nThe table could not be written to scurry.dat, so your score "
                                     "was not kept. | High Scores"});
  // The old file is unchanged on disk while the table in memory has the new score. The folder
  // holds only scurry.dat, so no temporary file is left behind.
  EXPECT_EQ(fileBytes(f.g->scoreFile), before);
  EXPECT_EQ(f.g->highScores[0].score, 500);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1) << "no temporary left behind";
}

TEST(ScoreFile, FailedSaveIntoAMissingFolderSaysSo) {
  test::Fixture f(Maze{});
  // Neither "scurry_no_such_folder" nor "deeper" exists, so the save cannot even begin.
  f.g->scoreFile = fs::temp_directory_path() / "scurry_no_such_folder" / "deeper" / "scurry.dat";
  enterScore(*f.g, 500, 2);
  EXPECT_EQ(f.rec.dialogs,
            std::vector<std::string>{"File Save Error...\nThe table could not be written to scurry.dat, so your score "
                                     "was not kept. | High Scores"});
}

TEST(SoundOption, DefaultsKeepsOddValuesAndSwitches) {
  TempDir dir("scurry_sound_option");
  const auto ini = dir.path / "sub" / "SCURRY.INI";
  // A missing file gives the default of 1.
  EXPECT_EQ(readSoundOption(ini), 1);
  // "sub" does not exist yet, so the write has to create it.
  ASSERT_TRUE(writeSoundOption(ini, 7));
  EXPECT_EQ(readSoundOption(ini), 7);
  std::ifstream in(ini);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("[Options]"), std::string::npos);
  EXPECT_NE(text.find("Sounds=7"), std::string::npos);
  // Only 1 switches to 0; any other value, 0 and 7 included, switches to 1.
  EXPECT_EQ(switchedSoundOption(7), 1);
  EXPECT_EQ(switchedSoundOption(1), 0);
  EXPECT_EQ(switchedSoundOption(0), 1);
  EXPECT_EQ(soundOptionFile().filename(), "SCURRY.INI");
  EXPECT_EQ(soundOptionFile().parent_path().filename(), "scurry");
}

TEST(SoundOption, ALargeProfileStillHoldsIt) {
  TempDir dir("scurry_sound_option_large");
  const auto ini = dir.path / "SCURRY.INI";
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Options]\nSounds=0\n";
    // Each line is 2 + 1021 + 1 = 1024 bytes, so 5 * 1024 lines make 5 MiB.
    const std::string note = "; " + std::string(1021, '-') + "\n";
    for (int i = 0; i < 5 * 1024; ++i) out << note;  // 5 MiB of notes below it
  }
  EXPECT_EQ(readSoundOption(ini), 0) << "sound stays off";
  EXPECT_TRUE(writeSoundOption(ini, 1)) << "and the option can be saved at exit";
  EXPECT_EQ(readSoundOption(ini), 1);
  // The header "[Options]\nSounds=0\n" is 19 bytes. "Sounds=1" is the same length, so the rewrite
  // keeps all the notes and the size is unchanged.
  EXPECT_EQ(fs::file_size(ini), 5u * 1024 * 1024 + 19);
}

}  // namespace
}  // namespace scurry
