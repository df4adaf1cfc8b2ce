// The High Roller Shoot Out, the end of play and the hall-of-fame entry.
#include "cp1252.h"
#include "game.h"
#include "hall_of_fame.h"
#include "platform/save_file.h"

namespace dice {

void Game::shootOutCommand() {
  if (s_.shootOutActive)
    ConfirmStopShootOut();
  else
    StartShootOut();
}

void Game::StartShootOut() {
  if (s_.soundOn) view_.soundAlert(Alert::Exclamation);
  view_.message("You are about to begin a " + std::to_string(s_.shootOutLength) + "-round shoot out!");
  s_.shootOutActive = true;
  s_.shootOutRound = 1;
  s_.bankRoll = kStartingBankRoll;
  view_.showBankRoll(s_.bankRoll);
  view_.showShootOutLabels(true);
  view_.showToGo("To go: " + std::to_string(s_.shootOutLength));
  view_.setShootOutCaption("St&op SO");
  view_.setTitle("High Roller Shoot Out in progress . . .");
  view_.focusRoll();
}

void Game::showShootOutRound() {
  view_.setTitle("High Roller Shoot Out . . . Round# " + std::to_string(s_.shootOutRound));
  const std::int64_t toGo = static_cast<std::int64_t>(s_.shootOutLength) - s_.shootOutRound;
  // A length lowered below the round in play leaves nothing to go: show 00 until it ends.
  std::string text = toGo >= 10 ? "To go: " + std::to_string(toGo)
                     : toGo < 0 ? std::string("To go: 00")
                                : "To go: 0" + std::to_string(toGo);
  view_.showToGo(text);
}

void Game::ConfirmStopShootOut() {
  if (view_.confirm("Do you really want to stop the shootout?") != Answer::Yes) return;
  if (s_.soundOn) view_.soundAlert(Alert::Beep);
  ResetShootOut();
}

void Game::ResetShootOut() {
  s_.shootOutActive = false;
  s_.shootOutRound = 0;
  view_.showShootOutLabels(false);
  view_.setShootOutCaption("Shoot &Out");
  view_.setTitle("Tumblewick!");
  view_.focusRoll();
}

void Game::endOutOfMoney() {
  if (s_.soundOn) view_.soundAlert(Alert::Error);
  view_.message("You seem to be out of money. Goodbye.");
  closing_ = true;
  view_.closeWindow();
}

// The table a new score is ranked against. A damaged file is mended first, so the score can still
// be recorded: its bytes are kept beside it and the table rebuilt from the records that can still be
// read. False when there is no table to rank against; what went wrong has then been said.
bool Game::hallForEntry(HallOfFame& hall) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!readHallBytes(hallFile_, bytes, error)) {
    view_.message(error);
    return false;
  }
  if (bytes.size() <= kHallReadLimit && decodeHall(bytes, hall) && hallIsWhole(hall)) return true;

  const std::string name = hallFile_.filename().string();
  const std::string copy = platform::damagedCopyPath(hallFile_).filename().string();
  if (platform::keepDamagedCopy(hallFile_) != platform::DamagedCopy::Kept) {
    view_.message("The hall of fame in " + name + " is damaged, and it could not be kept as " + copy +
                  ", so it was left as it is. Your score cannot be recorded.");
    return false;
  }
  int kept = 0;
  hall = salvageHall(bytes, kept);
  if (!writeHall(hallFile_, hall, error)) {
    view_.message("Unable to write to " + hallFile_.string());
    return false;
  }
  std::string text = "The hall of fame in " + name + " was damaged. It was kept as " + copy +
                     ", and the table was rebuilt from the " + std::to_string(kept) +
                     (kept == 1 ? " record" : " records") + " that could still be read.";
  if (rankFor(hall, s_.bankRoll) > 0) text += " Your score goes into it.";
  view_.message(text);
  return true;
}

void Game::EndOfPlay() {
  if (!s_.shootOutActive) {
    endOutOfMoney();
    return;
  }
  bool qualifies = false;
  std::error_code ec;
  if (HallOfFame hall; std::filesystem::exists(hallFile_, ec) && hallForEntry(hall)) {
    if (int rank = rankFor(hall, s_.bankRoll); rank > 0) {
      qualifies = true;
      s_.hallRank = rank;
    }
  }
  if (qualifies) {
    auto name = view_.askName();
    s_.nameCancelled = !name.has_value();
    if (name) {
      RecordHighScore(*name);
      view_.showHall();
    }
    // Only a damaged file lets a score of 0 or less qualify; the money is gone all the same.
    if (s_.bankRoll <= 0) endOutOfMoney();
  } else {
    view_.message("Shoot out over. Your score: " + std::to_string(s_.bankRoll));
    if (s_.bankRoll <= 0) endOutOfMoney();
  }
  view_.repaintWindow();
  ResetShootOut();
}

void Game::RecordHighScore(const std::string& nameUtf8) {
  HallOfFame hall;
  std::string error;
  if (!readHall(hallFile_, hall, error)) {
    view_.message(error);
    return;
  }
  insertScore(hall, s_.hallRank, asText(toCp1252(nameUtf8)), asText(view_.todayText()), s_.bankRoll);
  if (!writeHall(hallFile_, hall, error)) view_.message("Unable to write to " + hallFile_.string());
}

}  // namespace dice
