// "twksetup.ini": created with the defaults when missing, read once at start, and written by
// the OK buttons of the two settings dialogs.
#include "game.h"
#include "hall_of_fame.h"
#include "platform/profile_file.h"
#include "platform/save_file.h"

#include <algorithm>
#include <string>
#include <utility>

namespace dice {
namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kBetting = "Betting";
constexpr const char* kShootOutLengthKey = "SO_Length";
constexpr const char* kShakesKey = "Shakes";
constexpr const char* kMinBetKey = "MinBet";
constexpr const char* kSoundOnKey = "SoundOn";
constexpr const char* kAutoBetKey = "AutoBet";

}  // namespace

void Game::reportWriteFailure() { view_.message("Unable to write to " + settingsFile_.string()); }

void Game::createSettingsFile() {
  // Written as one file, not key by key: each write of a key is a crash-safe save of its own,
  // synced to the disk, and a first start would wait for twelve of them.
  const std::pair<const char*, int> options[] = {{kShootOutLengthKey, kDefaultShootOutLength},
                                                 {kShakesKey, kDefaultShakes},
                                                 {kMinBetKey, kDefaultMinBet},
                                                 {kSoundOnKey, kDefaultSoundOn ? 1 : 0},
                                                 {kAutoBetKey, kDefaultAutoBet ? 1 : 0}};
  std::string text;
  for (const auto& [key, value] : options)
    text = platform::profileWithValue(text, kOptions, key, std::to_string(value));
  for (const char* key : kPolicyKeys)
    text = platform::profileWithValue(text, kBetting, key, std::to_string(kDefaultPolicyCode));
  if (!platform::saveFile(settingsFile_, text)) reportWriteFailure();
}

void Game::readSettings() {
  const auto read = [this](const char* section, const char* key, int fallback) {
    return platform::profileReadInt(settingsFile_, section, key, fallback);
  };
  // Values are used as the file has them, out of the dialogs' ranges too, except where a rule would
  // act backwards: a bet of zero or less pays a loss and takes a win, a shoot-out of no rounds ends
  // before it is played, and a throw shows at least one frame.
  const auto positiveOr = [](int value, int fallback) { return value > 0 ? value : fallback; };
  s_.shootOutLength = positiveOr(read(kOptions, kShootOutLengthKey, kDefaultShootOutLength), kDefaultShootOutLength);
  s_.shakes = positiveOr(read(kOptions, kShakesKey, kDefaultShakes), kDefaultShakes);
  s_.minBet = positiveOr(read(kOptions, kMinBetKey, kDefaultMinBet), kDefaultMinBet);
  s_.soundOn = read(kOptions, kSoundOnKey, kDefaultSoundOn ? 1 : 0) != 0;
  s_.autoBet = read(kOptions, kAutoBetKey, kDefaultAutoBet ? 1 : 0) != 0;
  // A code is kept in 16 bits; a negative one is no code the policy dialog writes and would wrap
  // round to a huge don't-pass bet.
  for (int i = 0; i < kPolicySlots; ++i) {
    const int code = read(kBetting, kPolicyKeys[i], kDefaultPolicyCode);
    s_.betPolicy[i] = static_cast<std::uint16_t>(code < 0 ? kDefaultPolicyCode : code);
  }
}

void Game::startUp(std::uint32_t seed) {
  s_.randomSeed = seed;
  view_.showBankRoll(s_.bankRoll);
  view_.showSide(s_.passLine);
  view_.showBetCaption("Your Bet");
  std::error_code ec;
  if (!std::filesystem::exists(settingsFile_, ec)) createSettingsFile();
  readSettings();
  RefreshBetMode();
  std::string error;
  if (!createHallIfMissing(hallFile_, error)) view_.message("Unable to write to " + hallFile_.string());
}

void Game::applySettings(const SettingsChoice& choice) {
  s_.autoBet = choice.autoBet;
  // The dialog's field holds 10 to 100 even when OK is pressed before it lost the focus.
  s_.minBet = std::clamp(choice.minBet, 10, 100);
  ShowBet(s_.minBet);
  s_.soundOn = choice.sound;
  s_.shakes = choice.extraShake ? kExtraShakes : kDefaultShakes;
  s_.shootOutLength = choice.lengthChecked == 15   ? 15
                      : choice.lengthChecked == 30 ? 30
                      : choice.lengthChecked == 50 ? 50
                                                   : 99;
  const std::pair<const char*, std::int64_t> keys[] = {{kSoundOnKey, s_.soundOn ? 1 : 0},
                                                       {kAutoBetKey, s_.autoBet ? 1 : 0},
                                                       {kShootOutLengthKey, s_.shootOutLength},
                                                       {kShakesKey, s_.shakes},
                                                       {kMinBetKey, s_.minBet}};
  for (const auto& [key, value] : keys) {
    if (!platform::profileWriteInt(settingsFile_, kOptions, key, value)) return reportWriteFailure();
  }
}

void Game::applyPolicy(const std::array<PolicyChoice, kPolicySlots>& choice) {
  for (int i = 0; i < kPolicySlots; ++i) {
    const int times = std::clamp(choice[i].times, 1, 9);
    s_.betPolicy[i] = static_cast<std::uint16_t>(choice[i].passLine ? times : times * 10);
  }
  for (int i = 0; i < kPolicySlots; ++i) {
    if (!platform::profileWriteInt(settingsFile_, kBetting, kPolicyKeys[i], s_.betPolicy[i]))
      return reportWriteFailure();
  }
}

}  // namespace dice
