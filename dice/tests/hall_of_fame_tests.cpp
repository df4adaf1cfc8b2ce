// The hall-of-fame records: bytes, ranking, shifting, lines and damaged files.
#include "core/cp1252.h"
#include "core/hall_of_fame.h"
#include "platform/save_file.h"
#include "recording_view.h"

#include <gtest/gtest.h>

namespace dice::test {
namespace {

HallOfFame hallOf(const std::vector<std::int32_t>& scores) {
  HallOfFame hall;
  for (std::size_t i = 0; i < scores.size(); ++i)
    hall.places[i].set(std::string("N").append(std::to_string(i)), "01/01/2001", scores[i]);
  return hall;
}

// Each record is 32 bytes: byte 0 holds the name length and bytes 1–15 the name, byte 16 the date
// length and bytes 17–26 the date, byte 27 is left zero, and bytes 28–31 hold the score
// little-endian. For example, 1250 is 0x04E2 and is stored as E2 04 00 00.
TEST(Hall, RecordBytesAreLaidOutExactly) {
  THighScore rec;
  rec.set("Ace", "06/19/2002", 1250);
  std::array<std::uint8_t, 32> expected{};
  expected[0] = 3;
  expected[1] = 'A';
  expected[2] = 'c';
  expected[3] = 'e';
  expected[16] = 10;
  const char* date = "06/19/2002";
  for (int i = 0; i < 10; ++i) expected[17 + i] = static_cast<std::uint8_t>(date[i]);
  expected[28] = 0xE2;
  expected[29] = 0x04;
  EXPECT_EQ(rec.raw, expected);
  // The score is stored in two's complement, so -2 fills bytes 28 to 31 with FE FF FF FF, and
  // Score() reads it back as signed.
  rec.set("x", "d", -2);
  EXPECT_EQ(rec.raw[28], 0xFE);
  EXPECT_EQ(rec.raw[31], 0xFF);
  EXPECT_EQ(rec.Score(), -2);
}

// Length bytes of 255 and 200 are held to the field widths. Name() then returns all 15 name bytes
// and Date() all 10 date bytes, and neither reads into the next field.
TEST(Hall, DamagedLengthBytesAreNotTrusted) {
  THighScore rec;
  rec.raw.fill('z');
  rec.raw[0] = 255;
  rec.raw[16] = 200;
  EXPECT_EQ(rec.Name(), std::string(15, 'z'));
  EXPECT_EQ(rec.Date(), std::string(10, 'z'));
}

// rankFor returns a 1-based place that goes after every equal score. It returns 0 when the score
// would not enter the list: a score of zero or below, or one no higher than the last of ten. For
// example, 700 against {900, 700, 700, 500} ranks 4.
TEST(Hall, RankGoesBelowEqualScores) {
  struct Case {
    std::vector<std::int32_t> scores;
    std::int32_t score;
    int rank;
  };
  const std::vector<std::int32_t> full{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
  const Case cases[] = {
      {{}, 1, 1},
      {{}, 0, 0},
      {{}, -5, 0},
      {{900, 700, 700, 500}, 700, 4},
      {{900, 700, 700, 500}, 901, 1},
      {{900, 700, 700, 500}, 1, 5},
      {full, 10, 0},
      {full, 11, 10},
      {full, 95, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(rankFor(hallOf(c.scores), c.score), c.rank) << c.score;
}

// Rank 4 puts the new record at index 3. Records 3 to 8 each move down one place, and the last one
// (110) drops out.
TEST(Hall, InsertShiftsWholeRecordsDown) {
  HallOfFame hall = hallOf({900, 700, 700, 500, 400, 300, 200, 150, 120, 110});
  hall.places[4].raw[27] = 0x5A;  // a byte that carries no meaning moves with its record
  insertScore(hall, 4, "New", "02/03/2004", 700);
  std::vector<std::int32_t> scores;
  for (const auto& r : hall.places) scores.push_back(r.Score());
  EXPECT_EQ(scores, (std::vector<std::int32_t>{900, 700, 700, 700, 500, 400, 300, 200, 150, 120}));
  EXPECT_EQ(hall.places[3].Name(), "New");
  EXPECT_EQ(hall.places[4].Name(), "N3");
  // The marker set on index 4 turns up on index 5, so all 32 raw bytes are copied, not just the
  // fields that mean something.
  EXPECT_EQ(hall.places[5].raw[27], 0x5A);
}

// After the header and a line holding one space, each shown place gets its own 1-based number, so
// an empty place leaves a gap. The score is padded by FormatScore: 75 becomes "  75", giving " 2."
// + " " + "  75".
TEST(Hall, LinesCharacterByCharacter) {
  HallOfFame hall;
  hall.places[0].set("Ace", "06/19/2002", 1250);
  hall.places[1].set("Bo", "06/19/2002", 75);
  hall.places[3].set("Cy", "06/19/2002", 123456);  // place 3 empty: a gap in the numbering
  hall.places[9].set("Ace", "06/19/2002", 500);
  EXPECT_EQ(hallLines(hall), (std::vector<std::string>{
                                 "     SCORE     DATE      PLAYER",
                                 " ",
                                 " 1.  1250  06/19/2002  Ace",
                                 " 2.   75  06/19/2002  Bo",
                                 " 4. 123456  06/19/2002  Cy",
                                 "10.   500  06/19/2002  Ace",
                             }));
}

// A record is whole when the name length is at most 15, the date length at most 10, and the
// counted bytes hold no control character or DEL. Bytes past a length and the padding byte are not
// checked. Windows-1252 letters such as 0xEB pass.
TEST(Hall, RecordsNoWriterMakesAreNotWhole) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t byte;
    bool whole;
  };
  const Case cases[] = {
      {"as written", 0, 3, true},
      {"a name of 15", 0, 15, true},
      {"a name past its field", 0, 16, false},
      {"a date past its field", 16, 11, false},
      {"a control character in the name", 2, 0x07, false},
      {"a nul in the date", 20, 0, false},
      {"DEL in the name", 1, 0x7F, false},
      {"a Windows-1252 letter in the name", 1, 0xEB, true},
      {"a byte beyond the name's length", 9, 0x01, true},
      {"the padding byte", 27, 0xFF, true},
  };
  for (const auto& c : cases) {
    THighScore rec;
    rec.set("Ace", "06/19/2002", 1250);
    for (std::size_t i = 4; i < 16; ++i) rec.raw[i] = 'x';  // a name of 15 shows only letters
    rec.raw[c.at] = c.byte;
    EXPECT_EQ(recordIsWhole(rec), c.whole) << c.what;
  }
  // An all-zero record has lengths of 0 and counts as whole.
  EXPECT_TRUE(recordIsWhole(THighScore{}));
}

TEST(Hall, FilesTheGameWritesAreWhole) {
  HallOfFame hall;
  EXPECT_TRUE(hallIsWhole(hall));
  // Twelve scores go into ten places, so the last two push out the lowest. The converted name is
  // 19 bytes long, and the hall must still be whole.
  for (std::int32_t score = 100; score < 1300; score += 100)
    insertScore(hall, rankFor(hall, score), toCp1252("Zoë the Über-Roller"), formatHallDate(2026, 1, 2, "."), score);
  EXPECT_TRUE(hallIsWhole(hall));
  // The 12 lines are the header, the line with one space and all ten places.
  EXPECT_EQ(hallLines(hall).size(), 12u);
}

TEST(Hall, DamagedRecordsAreLeftOutOfTheLines) {
  HallOfFame hall;
  hall.places[0].set("Ace", "06/19/2002", 1250);
  hall.places[1].set("Bo", "06/19/2002", 900);
  // A name length of 200 makes place 1 not whole, so hallLines leaves it out.
  hall.places[1].raw[0] = 200;
  EXPECT_EQ(hallLines(hall),
            (std::vector<std::string>{"     SCORE     DATE      PLAYER", " ", " 1.  1250  06/19/2002  Ace"}));
}

// salvageHall reads complete 32-byte records only. It keeps the whole ones with a positive score,
// packs them from place 0 in file order and returns their count through kept. The zero-score
// default places from hallOf are dropped.
TEST(Hall, SalvageKeepsTheWholeRecordsWithAScoreInTheirOrder) {
  HallOfFame written = hallOf({900, 800, 700, 600});
  written.places[1].raw[16] = 99;  // the second record's date length is past its field
  std::vector<std::uint8_t> image;
  for (const auto& rec : written.places) image.insert(image.end(), rec.raw.begin(), rec.raw.end());
  image.push_back(0x1A);
  struct Case {
    std::size_t size;
    std::vector<std::int32_t> scores;
  };
  // 31 bytes hold no complete record. 100 bytes hold three records, and the damaged second one is
  // skipped, leaving 900 and 700. With the full image, the trailing 0x1A byte ends up in no tail.
  const Case cases[] = {{0, {}}, {31, {}}, {32, {900}}, {100, {900, 700}}, {image.size(), {900, 700, 600}}};
  for (const auto& c : cases) {
    int kept = -1;
    const HallOfFame hall = salvageHall(std::span<const std::uint8_t>(image.data(), c.size), kept);
    EXPECT_EQ(kept, static_cast<int>(c.scores.size())) << c.size;
    std::vector<std::int32_t> scores;
    for (const auto& rec : hall.places)
      if (rec.Score() > 0) scores.push_back(rec.Score());
    EXPECT_EQ(scores, c.scores) << c.size;
    EXPECT_TRUE(hallIsWhole(hall));
    EXPECT_TRUE(hall.tail.empty());
  }
  int kept = 0;
  // The third written record becomes salvaged place 1 byte for byte.
  EXPECT_EQ(salvageHall(image, kept).places[1].raw, written.places[2].raw);  // records move whole
}

TEST(Hall, FormatScorePadsByMagnitude) {
  struct Case {
    std::int32_t score;
    const char* text;
  };
  // Scores below 1000 get two leading spaces, scores from 1000 to 9999 get one, and larger ones
  // get none.
  const Case cases[] = {{1, "  1"}, {999, "  999"}, {1000, " 1000"}, {9999, " 9999"}, {10000, "10000"}};
  for (const auto& c : cases) EXPECT_EQ(FormatScore(c.score), c.text);
}

TEST(Hall, FileRoundTripKeepsEveryByteAndTail) {
  TempDir dir;
  const auto file = dir.path / "scores.dat";
  std::string error;
  ASSERT_TRUE(createHallIfMissing(file, error));
  auto bytes = platform::readFile(file);
  ASSERT_TRUE(bytes);
  // A new file is 320 zero bytes, which is ten empty 32-byte records.
  EXPECT_EQ(*bytes, std::vector<std::uint8_t>(320, 0));

  // The 330-byte image is 10 bytes longer than the records. The round trip has to keep those extra
  // bytes in the tail and write them back unchanged.
  std::vector<std::uint8_t> image(330);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(platform::saveFile(file, std::span<const std::uint8_t>(image)));
  ASSERT_TRUE(createHallIfMissing(file, error));  // an existing file is left alone
  HallOfFame hall;
  ASSERT_TRUE(readHall(file, hall, error)) << error;
  ASSERT_TRUE(writeHall(file, hall, error)) << error;
  EXPECT_EQ(*platform::readFile(file), image);
}

TEST(Hall, ReadErrorsUseTheIoMessages) {
  TempDir dir;
  HallOfFame hall;
  std::string error;
  EXPECT_FALSE(readHall(dir.path / "scores.dat", hall, error));
  EXPECT_EQ(error, "File not found");
  // 319 bytes is one byte short of the ten records.
  const std::vector<std::uint8_t> shortFile(319, 1);
  ASSERT_TRUE(platform::saveFile(dir.path / "scores.dat", std::span<const std::uint8_t>(shortFile)));
  EXPECT_FALSE(readHall(dir.path / "scores.dat", hall, error));
  EXPECT_EQ(error, "Read beyond end of file");
}

TEST(Hall, DatesAndCharacterSet) {
  // The arguments are year, month and day, and the result is MM sep DD sep YYYY. A separator of
  // "--" makes "12--01--2026", which is cut to its first 10 bytes.
  EXPECT_EQ(formatHallDate(2002, 6, 19, "/"), "06/19/2002");
  EXPECT_EQ(formatHallDate(2026, 12, 1, "."), "12.01.2026");
  EXPECT_EQ(formatHallDate(2026, 12, 1, "--"), "12--01--20");  // cut to 10 bytes
  // ë maps to 0xEB and € to 0x80. Ω has no Windows-1252 code and becomes '?'.
  EXPECT_EQ(toCp1252("Zoë €5 Ω"),
            "Zo\xEB \x80"
            "5 ?");
  EXPECT_EQ(toCp1252("\xFF\xC3"), "??");  // broken UTF-8
  // 0x81 has no character in Windows-1252 and decodes to U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(fromCp1252("Zo\xEB \x80\x81"), "Zoë €\xEF\xBF\xBD");
}

}  // namespace
}  // namespace dice::test
