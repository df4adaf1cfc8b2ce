// Starting, following, stopping and ending a shoot-out, and the end of play.
#include "core/hall_of_fame.h"
#include "platform/save_file.h"
#include "recording_view.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dice::test {
namespace {

// Fills the first scores.size() places with the names P1, P2, … and one fixed date, then writes
// the hall. ASSERT_TRUE in a void helper ends only this helper on failure, so the calling test
// keeps running. The callers here pass at most ten scores.
void writeScores(const std::filesystem::path& file, const std::vector<std::int32_t>& scores) {
  HallOfFame hall;
  for (std::size_t i = 0; i < scores.size(); ++i)
    hall.places[i].set(std::string("P").append(std::to_string(i + 1)), "01/02/2003", scores[i]);
  std::string error;
  ASSERT_TRUE(writeHall(file, hall, error)) << error;
}

// A failed read is recorded through EXPECT_TRUE, but the hall is still returned, so the checks
// that follow see whatever readHall left in it.
HallOfFame readScores(const std::filesystem::path& file) {
  HallOfFame hall;
  std::string error;
  EXPECT_TRUE(readHall(file, hall, error)) << error;
  return hall;
}

TEST(ShootOut, StartShowsTheContestAndRefillsTheBankRoll) {
  GameFixture f;
  f.start();
  // A bank of 120, a point of 8 and a shown bet of 900 put the game mid-round. The checks below
  // can then tell what the start resets (the bank, to 500) from what it leaves alone.
  f.s.bankRoll = 120;
  f.s.comeOutRoll = false;
  f.s.point = 8;
  f.game.ShowBet(900);
  f.game.StartShootOut();
  EXPECT_TRUE(f.view.logged("alert:exclamation"));
  EXPECT_TRUE(f.view.logged("message:You are about to begin a 30-round shoot out!"));
  EXPECT_TRUE(f.s.shootOutActive);
  EXPECT_EQ(f.s.shootOutRound, 1);
  EXPECT_EQ(f.s.bankRoll, 500);
  EXPECT_EQ(f.view.bank, 500);
  EXPECT_TRUE(f.view.shootOutLabels);
  EXPECT_EQ(f.view.toGo, "To go: 30");
  EXPECT_EQ(f.view.shootOutCaption, "St&op SO");
  EXPECT_EQ(f.view.title, "High Roller Shoot Out in progress . . .");
  EXPECT_FALSE(f.s.comeOutRoll);  // the round in play and the bet are left as they are
  EXPECT_EQ(f.s.betAmount, 900);
}

TEST(ShootOut, ThirtyRoundsCountDownAndEndInTheHall) {
  GameFixture f;
  f.start();
  f.game.StartShootOut();
  // This is the name the recording view gives back when the game asks for one as the contest ends.
  f.view.names.push_back("Ace");
  for (int round = 1; round <= 30; ++round) {
    ASSERT_TRUE(f.s.shootOutActive) << round;
    f.throwPair(3, 4);  // every throw a natural: one round each
  }
  // There are 31 entries: "To go: 30" from the start, then one per round. After 21 rounds, for
  // example, 30 − 21 = 9 is shown zero-padded as "09".
  const auto toGo = f.view.only("togo:");
  ASSERT_EQ(toGo.size(), 31u);
  EXPECT_EQ(toGo[0], "togo:To go: 30");
  EXPECT_EQ(toGo[1], "togo:To go: 29");
  EXPECT_EQ(toGo[20], "togo:To go: 10");
  EXPECT_EQ(toGo[21], "togo:To go: 09");
  EXPECT_EQ(toGo[30], "togo:To go: 00");
  EXPECT_TRUE(f.view.logged("title:High Roller Shoot Out . . . Round# 30"));
  EXPECT_FALSE(f.s.shootOutActive);
  EXPECT_EQ(f.s.shootOutRound, 0);
  // The 800 ranks first, and no cancel was queued, so the name is taken.
  EXPECT_EQ(f.s.hallRank, 1);
  EXPECT_FALSE(f.s.nameCancelled);
  EXPECT_TRUE(f.view.logged("show-hall"));
  EXPECT_EQ(f.view.title, "Tumblewick!");
  EXPECT_EQ(f.view.shootOutCaption, "Shoot &Out");
  // 800 equals the starting 500 plus thirty wins of 10, and the end of the contest does not reset
  // it.
  EXPECT_EQ(f.s.bankRoll, 800);  // kept after the contest
  const HallOfFame hall = readScores(f.game.hallFile());
  EXPECT_EQ(hall.places[0].Score(), 800);
  EXPECT_EQ(hall.places[0].Name(), "Ace");
  // The date is checked as a fixed value, so this test relies on the date the fixture supplies.
  EXPECT_EQ(hall.places[0].Date(), "06/19/2002");
  // Ending a contest with money left does not close the window.
  EXPECT_EQ(f.view.closes, 0);
}

TEST(ShootOut, LoweredLengthShowsNothingToGoAndEndsAtTheNextRound) {
  GameFixture f;
  f.start();
  f.game.StartShootOut();
  // Setting the round past the length shows that the count stops at 00 instead of going negative.
  // The contest then ends at the next finished round.
  f.s.shootOutRound = 5;
  f.s.shootOutLength = 3;
  // An empty optional is the answer of a cancelled name dialog. It sets nameCancelled and keeps
  // the score out of the hall.
  f.view.names.push_back(std::nullopt);
  f.throwPair(3, 4);
  EXPECT_TRUE(f.view.logged("togo:To go: 00"));
  EXPECT_FALSE(f.s.shootOutActive);
  EXPECT_TRUE(f.s.nameCancelled);
  EXPECT_EQ(readScores(f.game.hallFile()).places[0].Score(), 0);  // cancelled: nothing recorded
}

TEST(ShootOut, StopAsksAndOnlyYesStops) {
  struct Case {
    Answer answer;
    bool active;
  };
  for (const Case c : {Case{Answer::Yes, false}, Case{Answer::No, true}, Case{Answer::Cancel, true}}) {
    GameFixture f;
    f.start();
    // The first command starts the contest, with no answer queued. The second one, with an answer
    // queued, is the stop being tested.
    f.game.shootOutCommand();
    f.s.bankRoll = 730;
    f.view.confirmAnswers.push_back(c.answer);
    // The log is cleared so that the checks below see only the second command.
    f.view.log.clear();
    f.game.shootOutCommand();
    EXPECT_TRUE(f.view.logged("confirm:Do you really want to stop the shootout?"));
    EXPECT_EQ(f.s.shootOutActive, c.active);
    // A beep is logged exactly when the contest really stopped.
    EXPECT_EQ(f.view.logged("alert:beep"), !c.active);
    EXPECT_EQ(f.s.bankRoll, 730);
    // Stopping early records no score, even with 730 in the bank.
    EXPECT_EQ(readScores(f.game.hallFile()).places[0].Score(), 0);
  }
}

TEST(EndOfPlay, OutsideAShootOutSaysGoodbyeAndCloses) {
  GameFixture f;
  f.start();
  f.s.bankRoll = 0;
  f.view.log.clear();
  f.game.EndOfPlay();
  // The whole log is compared, so these three entries must be the only ones and must come in this
  // order.
  EXPECT_EQ(f.view.log,
            (std::vector<std::string>{"alert:error", "message:You seem to be out of money. Goodbye.", "close"}));
}

// Each case sets the hall scores to write and the bank at the end. It also gives the filtered log
// expected from EndOfPlay and whether the bank should appear in the hall.
struct EndCase {
  const char* name;
  std::vector<std::int32_t> scores;  // empty: the file is missing
  std::int32_t bank;
  std::vector<std::string> expected;  // messages, dialogs and the close, in order
  // When true, the bank and the name Bo must be found at place hallRank.
  bool recorded;
};

TEST(EndOfPlay, InsideAShootOut) {
  // Ten scores of 1000 make a full hall that only a score above 1000 can enter. The "equal to
  // place 10" case shows that a tie with the last place does not qualify.
  const std::vector<std::int32_t> full(10, 1000);
  const EndCase cases[] = {
      {"qualifies", {900, 700, 700, 500}, 700, {"ask-name", "show-hall"}, true},
      {"too low", full, 999, {"message:Shoot out over. Your score: 999"}, false},
      {"equal to place 10", full, 1000, {"message:Shoot out over. Your score: 1000"}, false},
      {"out of money",
       full,
       -20,
       {"message:Shoot out over. Your score: -20", "message:You seem to be out of money. Goodbye.", "close"},
       false},
      {"damaged file lets a loss qualify",
       {-50, -60},
       -20,
       {"ask-name", "show-hall", "message:You seem to be out of money. Goodbye.", "close"},
       true},
      {"missing file", {}, 700, {"message:Shoot out over. Your score: 700"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.start();
    // An empty list removes the file. The hall then cannot be read and nothing is recorded.
    if (c.scores.empty())
      std::filesystem::remove(f.game.hallFile());
    else
      writeScores(f.game.hallFile(), c.scores);
    f.game.StartShootOut();
    f.s.bankRoll = c.bank;
    // The name is queued in every case but is only asked for when the score qualifies.
    f.view.names.push_back("Bo");
    f.view.log.clear();
    f.game.EndOfPlay();
    std::vector<std::string> seen;
    // Only messages, the name dialog, the hall display and the close are kept. Alerts and repaints
    // then do not disturb the order being compared.
    for (const auto& e : f.view.log)
      if (e.rfind("message:", 0) == 0 || e == "ask-name" || e == "show-hall" || e == "close") seen.push_back(e);
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(f.s.shootOutActive);
    EXPECT_TRUE(f.view.logged("repaint-window"));
    if (c.recorded) {
      // The rank is 1-based, hence the −1. Reading the place at hallRank keeps the check valid
      // wherever ties such as 700 against two 700s put the score.
      EXPECT_EQ(readScores(f.game.hallFile()).places[f.s.hallRank - 1].Score(), c.bank);
      EXPECT_EQ(readScores(f.game.hallFile()).places[f.s.hallRank - 1].Name(), "Bo");
    }
  }
}

// A damaged file used to cost the score: the I/O error, then "Shoot out over" and no name asked.
TEST(EndOfPlay, ADamagedFileIsKeptRebuiltAndTheScoreStillRecorded) {
  // 320 bytes is the size of the hall file a fresh window writes (see StartsAsTheTable).
  std::vector<std::uint8_t> random(320);
  std::uint32_t x = 12345;
  // Each byte is the top eight bits of a linear congruential step from seed 12345, so the bytes
  // are the same on every run.
  for (auto& b : random) b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 24);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::int32_t> kept;
    const char* records;
  };
  // A real one-score file is cut to 100 bytes, so its first record is still readable and the rest
  // is gone.
  std::vector<std::uint8_t> oneRecord;
  {
    // The block limits the temporary directory to making these bytes. Only the copied vector is
    // kept.
    TempDir dir;
    writeScores(dir.path / "scores.dat", {1250});
    oneRecord = *platform::readFile(dir.path / "scores.dat");
    oneRecord.resize(100);
  }
  const Case cases[] = {
      {"a one-record file cut to 100 bytes", oneRecord, {1250}, "1 record"},
      {"random bytes", random, {}, "0 records"},
      {"nothing at all", {}, {}, "0 records"},
  };
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    // The bytes are written directly, without writeHall, so the game meets them exactly as given.
    ASSERT_TRUE(platform::saveFile(f.game.hallFile(), std::span<const std::uint8_t>(c.bytes)));
    f.game.StartShootOut();
    f.s.bankRoll = 800;
    f.view.names.push_back("Bo");
    f.view.log.clear();
    f.game.EndOfPlay();
    std::vector<std::string> seen;
    for (const auto& e : f.view.log)
      if (e.rfind("message:", 0) == 0 || e == "ask-name" || e == "show-hall") seen.push_back(e);
    // The message gives the count of records that could still be read, singular for one, and ends
    // with the sentence saying the score goes in.
    EXPECT_EQ(seen, (std::vector<std::string>{"message:The hall of fame in scores.dat was damaged. It was kept as "
                                              "scores.dat.damaged, and the table was rebuilt from the " +
                                                  std::string(c.records) +
                                                  " that could still be read. Your score goes into it.",
                                              "ask-name", "show-hall"}))
        << c.what;
    // The .damaged copy must hold exactly the bytes that were on disk, including the empty case.
    EXPECT_EQ(*platform::readFile(f.game.hallFile().string() + ".damaged"), c.bytes) << c.what;
    const HallOfFame hall = readScores(f.game.hallFile());
    EXPECT_TRUE(hallIsWhole(hall)) << c.what;
    std::vector<std::int32_t> scores;
    // Only positive scores are collected, so the empty places of the rebuilt table are left out.
    for (const auto& rec : hall.places)
      if (rec.Score() > 0) scores.push_back(rec.Score());
    std::vector<std::int32_t> expected = c.kept;
    expected.push_back(800);
    EXPECT_EQ(scores, expected) << c.what;
    // Bo's place index equals the number of scores kept: after 1250 in the cut-file case, and
    // first when nothing survived.
    EXPECT_EQ(hall.places[c.kept.size()].Name(), "Bo") << c.what;
    EXPECT_FALSE(f.s.shootOutActive);
  }
}

TEST(EndOfPlay, ADamagedFileIsMendedEvenWhenTheScoreDoesNotQualify) {
  GameFixture f;
  f.start();
  // Ten scores fill the hall, so −20 cannot qualify. The damage must be mended anyway.
  writeScores(f.game.hallFile(), {900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  auto bytes = *platform::readFile(f.game.hallFile());
  bytes[0] = 77;  // place 1's name length is past its field
  ASSERT_TRUE(platform::saveFile(f.game.hallFile(), std::span<const std::uint8_t>(bytes)));
  f.game.StartShootOut();
  f.s.bankRoll = -20;
  f.view.log.clear();
  f.game.EndOfPlay();
  // The damage message comes first and has no "Your score goes into it" sentence, because the
  // score does not qualify.
  EXPECT_EQ(f.view.only("message:"),
            (std::vector<std::string>{"message:The hall of fame in scores.dat was damaged. It was kept as "
                                      "scores.dat.damaged, and the table was rebuilt from the 9 records that could "
                                      "still be read.",
                                      "message:Shoot out over. Your score: -20",
                                      "message:You seem to be out of money. Goodbye."}));
  EXPECT_FALSE(f.view.logged("ask-name"));
  // The damaged first record (900) is dropped, so 800 moves up to place 1.
  EXPECT_EQ(readScores(f.game.hallFile()).places[0].Score(), 800);
  EXPECT_EQ(*platform::readFile(f.game.hallFile().string() + ".damaged"), bytes);
}

// Without a copy of the damaged bytes the file is not replaced: the score cannot be kept then.
TEST(EndOfPlay, ADamagedFileThatCannotBeKeptIsLeftAsItIs) {
  GameFixture f;
  f.start();
  const std::vector<std::uint8_t> shortFile(100, 0);
  ASSERT_TRUE(platform::saveFile(f.game.hallFile(), std::span<const std::uint8_t>(shortFile)));
  // A directory with something inside stands where the .damaged copy would go. Because it is not
  // empty, the copy cannot be made.
  std::filesystem::create_directories(f.game.hallFile().string() + ".damaged/in the way");
  f.game.StartShootOut();
  f.s.bankRoll = 800;
  f.view.log.clear();
  f.game.EndOfPlay();
  EXPECT_EQ(f.view.only("message:"),
            (std::vector<std::string>{"message:The hall of fame in scores.dat is damaged, and it could not be kept as "
                                      "scores.dat.damaged, so it was left as it is. Your score cannot be recorded.",
                                      "message:Shoot out over. Your score: 800"}));
  // The damaged file keeps its bytes, because it is never replaced without a copy.
  EXPECT_EQ(*platform::readFile(f.game.hallFile()), shortFile);
  EXPECT_FALSE(f.s.shootOutActive);
}

// A pasted tab or other control character would make the game write a record it then reads as
// damaged: it is stored as '?'.
TEST(EndOfPlay, ControlCharactersInTheNameAreStoredAsQuestionMarks) {
  GameFixture f;
  f.start();
  f.game.StartShootOut();
  f.s.bankRoll = 640;
  // The string is split so that the hex escape \x01 does not take the D that follows as another
  // hex digit.
  f.view.names.push_back(
      "Ace\tof\x01"
      "Dice");
  f.game.EndOfPlay();
  const HallOfFame hall = readScores(f.game.hallFile());
  EXPECT_EQ(hall.places[0].Name(), "Ace?of?Dice");
  // The stored name must read back as a whole record, not as a damaged one.
  EXPECT_TRUE(hallIsWhole(hall));
}

TEST(EndOfPlay, NameIsStoredAsWindows1252CutTo15Bytes) {
  GameFixture f;
  f.start();
  f.game.StartShootOut();
  f.s.bankRoll = 640;
  // In Windows-1252, ë and Ü take one byte each (0xEB and 0xDC). Counted that way, "Zo\xEB the
  // \xDCber-Ro" is 15 bytes, so the cut falls before the euro signs.
  f.view.names.push_back("Zoë the Über-Roller €€");
  f.game.EndOfPlay();
  EXPECT_EQ(readScores(f.game.hallFile()).places[0].Name(),
            "Zo\xEB the \xDC"
            "ber-Ro");
}

}  // namespace
}  // namespace dice::test
