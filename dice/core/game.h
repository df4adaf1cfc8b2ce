// The craps game without a window: the state of a run, the dice, the rounds, the bets, the
// settings, the shoot-out and the charms. Everything the player sees or hears goes out through
// GameView, which the main window implements and the tests record.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dice {

struct HallOfFame;

enum class Alert { Error, Exclamation, Beep };
enum class Answer { Yes, No, Cancel };

// Slots of the betting policy, in the order of the "Betting" section.
enum PolicySlot { kComeOut = 0, kPointOf4, kPointOf5, kPointOf6, kPointOf8, kPointOf9, kPointOf10 };
inline constexpr int kPolicySlots = 7;
inline constexpr std::array<const char*, kPolicySlots> kPolicyKeys = {"ComeOut",  "PointOf4", "PointOf5", "PointOf6",
                                                                      "PointOf8", "PointOf9", "PointOf10"};
// The slot used once `point` is set; -1 for a number that is no point.
int policySlotForPoint(std::int32_t point);

// The settings a first start writes, and what a key missing from the file, or holding a value that
// would make a rule act backwards, reads as.
inline constexpr std::int32_t kDefaultShootOutLength = 30;
inline constexpr std::int32_t kDefaultShakes = 7;
inline constexpr std::int32_t kExtraShakes = 8;
inline constexpr std::int32_t kDefaultMinBet = 10;
inline constexpr bool kDefaultSoundOn = true;
inline constexpr bool kDefaultAutoBet = false;
inline constexpr std::uint16_t kDefaultPolicyCode = 1;

inline constexpr std::int32_t kStartingBankRoll = 500;
// A throw always shows at least one frame, and a hand-edited file cannot hold the game for ever.
inline constexpr int kMaxFrames = 100;

struct GameState {
  // Round
  bool comeOutRoll = true;
  std::int32_t point = 0;
  bool passWon = false;
  // Settings (read from the settings file at start)
  std::int32_t shakes = kDefaultShakes;
  bool soundOn = kDefaultSoundOn;
  bool autoBet = kDefaultAutoBet;
  std::int32_t minBet = kDefaultMinBet;
  std::int32_t shootOutLength = kDefaultShootOutLength;
  std::array<std::uint16_t, kPolicySlots> betPolicy = [] {
    std::array<std::uint16_t, kPolicySlots> codes{};
    codes.fill(kDefaultPolicyCode);
    return codes;
  }();
  // Money. `passLine` mirrors the two radio buttons: true while "Pass Line" is checked.
  std::int32_t bankRoll = kStartingBankRoll;
  std::int32_t betAmount = 0;
  bool passLine = true;
  // Shoot-out
  bool shootOutActive = false;
  std::int32_t shootOutRound = 0;
  std::int32_t hallRank = 0;
  bool nameCancelled = false;
  // Dice generator
  std::uint32_t randomSeed = 0;
  // Statistics
  std::int32_t totalRolls = 0;
  std::array<std::int32_t, 13> rollCounts{};  // indices 2..12 are used
  std::int32_t comeOutNaturals = 0;
  std::int32_t comeOutCraps = 0;
  std::int32_t pointsMade = 0;
  std::int32_t sevenOuts = 0;
  // Charms
  std::int32_t charmValue = 0;
  // The Roll 'em button; disabled from the start of a throw until its outcome is handled.
  bool rollEnabled = true;
};

// What the game asks of its window. Every call is made on the UI thread, in the order of the rules.
class GameView {
 public:
  virtual ~GameView() = default;
  virtual void showStatus(const std::string& text) = 0;  // sets the status line
  virtual void repaintStatus() = 0;                      // paints it at once
  virtual void soundAlert(Alert alert) = 0;
  virtual void playDiceSound() = 0;
  virtual void showDice(int left, int right) = 0;  // draws both faces and paints them at once
  virtual void pause(int milliseconds) = 0;        // the throw's waits; no input is handled meanwhile
  virtual void showBetAmount(std::int32_t amount) = 0;
  virtual void showBankRoll(std::int32_t amount) = 0;
  virtual void showSide(bool passLine) = 0;
  virtual void showBetCaption(const std::string& caption) = 0;
  virtual void setTitle(const std::string& title) = 0;
  virtual void setRollEnabled(bool enabled) = 0;
  virtual void focusRoll() = 0;
  virtual void showShootOutLabels(bool visible) = 0;   // "Shoot Out", "To go: " and its tooltip
  virtual void showToGo(const std::string& text) = 0;  // sets and paints "To go: "
  virtual void setShootOutCaption(const std::string& caption) = 0;
  virtual void message(const std::string& text) = 0;    // OK box titled with the program's title
  virtual Answer confirm(const std::string& text) = 0;  // Yes/No/Cancel box with a question icon
  virtual std::optional<std::string> askName() = 0;     // the name dialog: UTF-8 name, or cancel
  virtual void showHall() = 0;
  virtual void repaintWindow() = 0;
  virtual void closeWindow() = 0;       // ends the program once the running handler has returned
  virtual std::string todayText() = 0;  // today's date as "mm/dd/yyyy" with the locale separator
};

// The choices of the Settings dialog at OK. `lengthChecked` is 15, 30, 50 or 99 for the checked
// radio button, 0 when none is.
struct SettingsChoice {
  bool autoBet = kDefaultAutoBet;
  std::int32_t minBet = kDefaultMinBet;
  bool sound = kDefaultSoundOn;
  bool extraShake = false;
  int lengthChecked = kDefaultShootOutLength;
};

// One situation of the policy dialog at OK: the spin value and "Bet Pass Line".
struct PolicyChoice {
  std::int32_t times = 1;
  bool passLine = true;
};

// The seed of the dice: process id, UTC time of day in ms, and the ms tick count since start-up.
std::uint32_t SeedRandom(std::uint32_t processId, std::uint32_t timeOfDayMs, std::uint32_t ticks);

// The one LCG step and draw, on a given seed: 0 .. n - 1.
std::uint32_t RandomBelow(std::uint32_t& seed, std::uint32_t n);

// The hall-of-fame score column: two leading spaces below 1000, one below 10000.
std::string FormatScore(std::int32_t score);

// `charmValue` from the five selected list positions (-1 for none): the square of their sum.
std::int32_t charmValueFor(const std::array<int, 5>& positions);

class Game {
 public:
  Game(GameView& view, std::filesystem::path settingsFile, std::filesystem::path hallFile);

  GameState& state() { return s_; }
  const GameState& state() const { return s_; }
  const std::filesystem::path& settingsFile() const { return settingsFile_; }
  const std::filesystem::path& hallFile() const { return hallFile_; }

  // Start-up after the window exists: settings created or read, the first bet, the hall file.
  void startUp(std::uint32_t seed);

  // Dice
  std::uint32_t RandomBelow(std::uint32_t n) { return dice::RandomBelow(s_.randomSeed, n); }
  void newIdleFaces();  // the window became active again
  int framesPerThrow() const;

  // Round
  // The Roll 'em button: the dice shake and land, then the throw is judged. Nothing happens while
  // the button is off or a throw is under way.
  void throwDice();
  void ShowStatus(const std::string& text, Alert alert);
  void ReadyForNextRoll();
  bool throwing() const { return throwing_; }

  // Money
  void ShowBet(std::int64_t amount);
  void SettleBet();
  void ApplyAutoBet();
  void RefreshBetMode();
  void raiseBet();
  void lowerBet();
  void setPassLine(bool passLine);

  // Settings
  void applySettings(const SettingsChoice& choice);
  void applyPolicy(const std::array<PolicyChoice, kPolicySlots>& choice);

  // Shoot-out
  void StartShootOut();
  void showShootOutRound();
  void ConfirmStopShootOut();
  void ResetShootOut();
  void EndOfPlay();
  void RecordHighScore(const std::string& nameUtf8);
  void shootOutCommand();  // the Shoot Out button and the O key

  // Charms: applied after the Charms button's dialog has closed.
  void applyCharm();

 private:
  // The rules of a round applied to a throw's total: settles a decided round, or sets the point.
  void judgeThrow(int total);
  void endOutOfMoney();
  bool hallForEntry(HallOfFame& hall);
  void createSettingsFile();
  void readSettings();
  void reportWriteFailure();

  GameView& view_;
  GameState s_;
  std::filesystem::path settingsFile_;
  std::filesystem::path hallFile_;
  bool throwing_ = false;
  bool closing_ = false;
};

}  // namespace dice
