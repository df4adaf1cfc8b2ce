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

}  // namespace

void Game::reportWriteFailure() { view_.message("Unable to write to " + settingsFile_.string()); }

void Game::createSettingsFile() {
  // Written as one file, not key by key: each write of a key is a crash-safe save of its own,
  // synced to the disk, and a first start would wait for twelve of them.
  const std::pair<const char*, int> options[] = {
      {"SO_Length", 30}, {"Shakes", 7}, {"MinBet", 10}, {"SoundOn", 1}, {"AutoBet", 0}};
  std::string text;
  for (const auto& [key, value] : options)
    text = platform::profileWithValue(text, kOptions, key, std::to_string(value));
  for (const char* key : kPolicyKeys) text = platform::profileWithValue(text, kBetting, key, "1");
  if (!platform::saveFile(settingsFile_, text)) reportWriteFailure();
}

void Game::readSettings() {
  s_.shootOutLength = platform::profileReadInt(settingsFile_, kOptions, "SO_Length", 30);
  s_.shakes = platform::profileReadInt(settingsFile_, kOptions, "Shakes", 7);
  s_.minBet = platform::profileReadInt(settingsFile_, kOptions, "MinBet", 10);
  s_.soundOn = platform::profileReadInt(settingsFile_, kOptions, "SoundOn", 1) != 0;
  s_.autoBet = platform::profileReadInt(settingsFile_, kOptions, "AutoBet", 0) != 0;
  for (int i = 0; i < kPolicySlots; ++i)
    s_.betPolicy[i] = static_cast<std::uint16_t>(platform::profileReadInt(settingsFile_, kBetting, kPolicyKeys[i], 1));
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
  s_.shakes = choice.extraShake ? 8 : 7;
  s_.shootOutLength = choice.lengthChecked == 15   ? 15
                      : choice.lengthChecked == 30 ? 30
                      : choice.lengthChecked == 50 ? 50
                                                   : 99;
  const std::pair<const char*, std::int64_t> keys[] = {{"SoundOn", s_.soundOn ? 1 : 0},
                                                       {"AutoBet", s_.autoBet ? 1 : 0},
                                                       {"SO_Length", s_.shootOutLength},
                                                       {"Shakes", s_.shakes},
                                                       {"MinBet", s_.minBet}};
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
