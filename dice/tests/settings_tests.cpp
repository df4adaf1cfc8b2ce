// The settings file: created with the defaults, read with its quirks, written in order.
#include "platform/profile_file.h"
#include "platform/save_file.h"
#include "recording_view.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dice::test {
namespace {

std::string slurp(const std::filesystem::path& p) {
  auto bytes = platform::readFile(p);
  // A file that cannot be read yields an empty string.
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Binary mode keeps "\n" from being turned into "\r\n", so the bytes match the expected text
// exactly.
void spit(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The keys of a section in file order.
std::vector<std::string> keysOf(const std::string& text, const std::string& section) {
  std::vector<std::string> keys;
  // Every header line resets in. It is true only when the header is exactly "[" + section + "]",
  // so the match is case-sensitive.
  bool in = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // A trailing '\r' is dropped so that CRLF files compare the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[')
      in = line == "[" + section + "]";
    else if (in && line.find('=') != std::string::npos)
      keys.push_back(line.substr(0, line.find('=')));
    pos = end + 1;
  }
  return keys;
}

TEST(Settings, MissingFileIsCreatedWithTheDefaultsInOrder) {
  GameFixture f;
  f.start();
  const std::string text = slurp(f.game.settingsFile());
  EXPECT_EQ(keysOf(text, "Options"), (std::vector<std::string>{"SO_Length", "Shakes", "MinBet", "SoundOn", "AutoBet"}));
  EXPECT_EQ(keysOf(text, "Betting"), (std::vector<std::string>{"ComeOut", "PointOf4", "PointOf5", "PointOf6",
                                                               "PointOf8", "PointOf9", "PointOf10"}));
  // A new file holds exactly these bytes: Options first, then Betting, LF line endings and no
  // blank lines.
  EXPECT_EQ(text,
            "[Options]\nSO_Length=30\nShakes=7\nMinBet=10\nSoundOn=1\nAutoBet=0\n"
            "[Betting]\nComeOut=1\nPointOf4=1\nPointOf5=1\nPointOf6=1\nPointOf8=1\nPointOf9=1\nPointOf10=1\n");
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "SO_Length", -1), 30);
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "SoundOn", -1), 1);
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "AutoBet", -1), 0);
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Betting", "PointOf10", -1), 1);
  EXPECT_EQ(f.s.minBet, 10);
  EXPECT_EQ(f.s.shakes, 7);
  EXPECT_EQ(f.s.shootOutLength, 30);
  EXPECT_TRUE(f.s.soundOn);
  EXPECT_FALSE(f.s.autoBet);
  EXPECT_EQ(f.s.betPolicy, (std::array<std::uint16_t, 7>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(f.view.bet, 10);
  EXPECT_EQ(f.view.bank, 500);
}

TEST(Settings, ValuesAreReadUncheckedWithHexGarbageAndMissingKeys) {
  GameFixture f;
  const std::string text =
      "[options]\nso_length=40\nShakes=0x8\nMinBet=$5\nSoundOn=banana\nAutoBet=2\n"
      "[Betting]\nComeOut=95\nPointOf4=0x10009\nPointOf6=0\n";
  spit(f.game.settingsFile(), text);
  f.start();
  EXPECT_EQ(f.s.shootOutLength, 40);
  // "0x8" reads as 8 and "$5" as 5.
  EXPECT_EQ(f.s.shakes, 8);
  EXPECT_EQ(f.s.minBet, 5);
  EXPECT_TRUE(f.s.soundOn);                                                        // not a number: the default
  EXPECT_TRUE(f.s.autoBet);                                                        // any integer but 0 is true
  // 0x10009 loses its high bits and reads as 9. The missing PointOf5 reads as 1.
  EXPECT_EQ(f.s.betPolicy, (std::array<std::uint16_t, 7>{95, 9, 1, 0, 1, 1, 1}));  // kept to 16 bits
  EXPECT_EQ(f.s.betAmount, 45);  // the come-out code 95: 9 x 5 on the don't-pass line
  EXPECT_FALSE(f.s.passLine);
  EXPECT_EQ(slurp(f.game.settingsFile()), text);  // an existing file is not rewritten
}

TEST(Settings, ValuesThatWouldTurnARuleRoundReadAsTheirDefaults) {
  struct Case {
    const char* line;
    std::int32_t minBet, shootOutLength, shakes;
    std::uint16_t comeOut;
  };
  // A MinBet, SO_Length or Shakes of zero or below reads as its default of 10, 30 or 7. A positive
  // value is used as it stands.
  const Case cases[] = {
      {"MinBet=-5", 10, 30, 7, 1},   {"MinBet=0", 10, 30, 7, 1},     {"MinBet=5", 5, 30, 7, 1},
      {"MinBet=150", 150, 30, 7, 1}, {"SO_Length=-3", 10, 30, 7, 1}, {"SO_Length=0", 10, 30, 7, 1},
      {"Shakes=-1", 10, 30, 7, 1},   {"Shakes=0", 10, 30, 7, 1},     {"Shakes=3", 10, 30, 3, 1},
  };
  for (const auto& c : cases) {
    GameFixture f;
    spit(f.game.settingsFile(), std::string("[Options]\n") + c.line + "\n[Betting]\nComeOut=-4\n");
    f.start();
    EXPECT_EQ(f.s.minBet, c.minBet) << c.line;
    EXPECT_EQ(f.s.shootOutLength, c.shootOutLength) << c.line;
    EXPECT_EQ(f.s.shakes, c.shakes) << c.line;
    EXPECT_EQ(f.s.betPolicy[kComeOut], c.comeOut) << c.line;  // a negative code reads as 1
  }
}

// With "MinBet=-5" the bet used to show -5, a lost bet raised the bank roll and a won one lowered it.
TEST(Settings, ANegativeMinimumBetNeitherPaysALossNorTakesAWin) {
  for (const bool autoBet : {false, true}) {
    GameFixture f;
    spit(f.game.settingsFile(), std::string("[Options]\nMinBet=-5\nAutoBet=") + (autoBet ? "1" : "0") + "\n");
    f.start();
    // The shown bet is the default 10, not -5, and it stays 10 whether or not AutoBet is on.
    EXPECT_EQ(f.view.bet, 10);
    f.throwPair(1, 1);  // craps: pass bets lose
    // Craps takes the 10 bet from 500. The natural then gives it back, returning the bank roll to
    // 500.
    EXPECT_EQ(f.s.bankRoll, 490);
    f.throwPair(3, 4);  // a natural: pass bets win
    EXPECT_EQ(f.s.bankRoll, 500);
  }
}

TEST(Settings, OkWritesOptionsInOrderAndAppliesAtOnce) {
  GameFixture f;
  spit(f.game.settingsFile(), "[Options]\nMinBet=5\n");
  f.start();
  EXPECT_EQ(f.s.minBet, 5);
  SettingsChoice c;
  c.autoBet = true;
  c.minBet = 40;
  c.sound = false;
  c.extraShake = true;
  c.lengthChecked = 0;  // "SO_Length" 40 from the file checks no button: 99 is saved
  f.game.applySettings(c);
  // MinBet already in the file keeps its place. Each key the file lacks is added after it in the
  // order the write uses.
  EXPECT_EQ(keysOf(slurp(f.game.settingsFile()), "Options"),
            (std::vector<std::string>{"MinBet", "SoundOn", "AutoBet", "SO_Length", "Shakes"}));
  EXPECT_EQ(f.s.shootOutLength, 99);
  // extraShake makes it 8 shakes where the default is 7.
  EXPECT_EQ(f.s.shakes, 8);
  // The bet follows the new minimum at once.
  EXPECT_EQ(f.s.betAmount, 40);
  EXPECT_FALSE(f.s.soundOn);
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "Shakes", 0), 8);
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "SoundOn", 9), 0);
  EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "SO_Length", 0), 99);
}

TEST(Settings, OkOnAnEmptyFileWritesInItsOwnOrder) {
  GameFixture f;
  f.start();
  std::filesystem::remove(f.game.settingsFile());
  f.game.applySettings(SettingsChoice{});
  // With no file to keep an order, MinBet is written last, after the other four keys.
  EXPECT_EQ(keysOf(slurp(f.game.settingsFile()), "Options"),
            (std::vector<std::string>{"SoundOn", "AutoBet", "SO_Length", "Shakes", "MinBet"}));
}

TEST(Settings, OkClampsWhatTheFieldsStillHold) {
  struct Case {
    std::int32_t minBet, saved;
  };
  // MinBet is held to 10 through 100 when saved. For example, 5 is saved as 10, 250 as 100, and 55
  // stays 55.
  for (const Case c : {Case{5, 10}, Case{250, 100}, Case{55, 55}}) {
    GameFixture f;
    f.start();
    SettingsChoice choice;
    choice.minBet = c.minBet;
    f.game.applySettings(choice);
    EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Options", "MinBet", 0), c.saved);
  }
}

// Each slot stores the spin value held to 1..9. A pass-line bet stores that value as the code, and
// a don't-pass bet stores it times 10. For example, {12, false} is held to 9 and stored as 90, and
// {0, true} is raised to 1.
TEST(Settings, PolicyOkStoresCodesAndClampsTheSpinValues) {
  GameFixture f;
  f.start();
  std::array<PolicyChoice, kPolicySlots> choice{};
  choice[kComeOut] = {3, false};
  choice[kPointOf4] = {12, true};   // Enter with 12 still in the field: 9 on the pass line
  choice[kPointOf5] = {12, false};  // and not 12 read as the don't-pass code
  choice[kPointOf6] = {0, true};
  choice[kPointOf8] = {9, false};
  choice[kPointOf9] = {1, true};
  choice[kPointOf10] = {5, true};
  f.game.applyPolicy(choice);
  const std::array<std::uint16_t, 7> codes{30, 9, 90, 1, 90, 1, 5};
  EXPECT_EQ(f.s.betPolicy, codes);
  for (int i = 0; i < kPolicySlots; ++i)
    EXPECT_EQ(platform::profileReadInt(f.game.settingsFile(), "Betting", kPolicyKeys[i], -1), codes[i]);
}

TEST(Settings, UnwritableFileSaysSoAndKeepsTheNewValues) {
  TempDir dir;
  RecordingView view;
  // The parent folder does not exist, so every write to this file fails.
  const auto file = dir.path / "no-such-folder" / "twksetup.ini";
  Game game(view, file, dir.path / "scores.dat");
  game.startUp(1);
  // Creating the file fails at its first key, and the game goes on with the defaults.
  EXPECT_EQ(view.only("message:"), std::vector<std::string>{"message:Unable to write to " + file.string()});
  EXPECT_EQ(game.state().minBet, 10);
  SettingsChoice c;
  c.minBet = 30;
  view.log.clear();
  game.applySettings(c);
  // The failed write is reported once, and the chosen minimum is still applied to the running
  // game.
  EXPECT_EQ(view.only("message:"), std::vector<std::string>{"message:Unable to write to " + file.string()});
  EXPECT_EQ(game.state().minBet, 30);
}

}  // namespace
}  // namespace dice::test
