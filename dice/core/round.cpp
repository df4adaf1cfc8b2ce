// The throw and the rules of a craps round.
#include "game.h"

#include <algorithm>

namespace dice {

Game::Game(GameView& view, std::filesystem::path settingsFile, std::filesystem::path hallFile)
    : view_(view), settingsFile_(std::move(settingsFile)), hallFile_(std::move(hallFile)) {}

// Clamps the stored shake count to 1..kMaxFrames, so a settings value of 0 or above the limit
// still gives a throw of at least one frame and at most kMaxFrames frames.
int Game::framesPerThrow() const { return std::clamp(s_.shakes, 1, kMaxFrames); }

// Each face is a separate RandomBelow draw, so showing idle faces advances the dice seed by two
// steps, like one frame of a throw.
void Game::newIdleFaces() {
  int left = RandomBelow(6) + 1;
  int right = RandomBelow(6) + 1;
  view_.showDice(left, right);
}

// The text is always shown, but the alert sound plays only when sound is on.
void Game::ShowStatus(const std::string& text, Alert alert) {
  view_.showStatus(text);
  if (s_.soundOn) view_.soundAlert(alert);
}

void Game::ReadyForNextRoll() {
  s_.rollEnabled = true;
  view_.setRollEnabled(true);
  view_.focusRoll();
}

// Returns at once while rolling is disabled, a throw is in progress or the window is closing.
// throwing_ is set before the frames and their pauses, so a second call during them does nothing.
void Game::throwDice() {
  if (!s_.rollEnabled || throwing_ || closing_) return;
  s_.rollEnabled = false;
  view_.setRollEnabled(false);
  throwing_ = true;

  if (s_.shootOutActive) showShootOutRound();
  if (s_.comeOutRoll) {
    view_.showStatus("Come Out Roll" + std::string(35, ' '));
    view_.repaintStatus();
    // On the come-out roll the automatic bet is placed before the dice move. The point-setting
    // branch of judgeThrow places it again once the point is known.
    if (s_.autoBet) ApplyAutoBet();
  }
  if (s_.soundOn) view_.playDiceSound();

  int left = 1, right = 1;
  // Only the last frame's faces count. With 3 shakes, three pairs are drawn and shown, and the
  // third pair's total is judged.
  for (int frame = framesPerThrow(); frame > 0; --frame) {
    left = RandomBelow(6) + 1;
    right = RandomBelow(6) + 1;
    view_.showDice(left, right);
    view_.pause(150);
  }
  // judgeThrow can settle a bet that empties the bank roll, which sets closing_ and closes the
  // window; the final repaint and pause are then skipped.
  judgeThrow(left + right);

  if (!closing_) {
    view_.repaintStatus();
    view_.pause(300);
  }
  throwing_ = false;
}

void Game::judgeThrow(int total) {
  ++s_.totalRolls;
  if (s_.totalRolls == 1 && !s_.shootOutActive) view_.setTitle("Tumblewick!");
  // rollCounts is indexed directly by the total, from 2 to 12.
  ++s_.rollCounts[total];

  // Come-out: 2, 3 or 12 is craps and 7 or 11 is a natural, both settled at once. Any other total
  // becomes the point. Of the three branches, only the point branch calls ReadyForNextRoll.
  if (s_.comeOutRoll) {
    if (total == 2 || total == 3 || total == 12) {
      ShowStatus("Craps! Pass bets lose.", Alert::Error);
      s_.passWon = false;
      ++s_.comeOutCraps;
      SettleBet();
    } else if (total == 7 || total == 11) {
      ShowStatus("Pass bets win!", Alert::Exclamation);
      s_.passWon = true;
      ++s_.comeOutNaturals;
      SettleBet();
    } else {
      ShowStatus("The point is " + std::to_string(total) + "    ", Alert::Beep);
      s_.point = total;
      s_.comeOutRoll = false;
      if (s_.autoBet) ApplyAutoBet();
      ReadyForNextRoll();
    }
  } else if (total == s_.point) {
    ShowStatus("The point! Pass bets win!", Alert::Exclamation);
    s_.passWon = true;
    SettleBet();
    ++s_.pointsMade;
    s_.comeOutRoll = true;
  } else if (total == 7) {
    ShowStatus("Seven! Pass bets lose.", Alert::Error);
    s_.passWon = false;
    SettleBet();
    ++s_.sevenOuts;
    s_.comeOutRoll = true;
  } else {
    // Any other total in the point phase decides nothing, so the roll button is simply enabled
    // again.
    ReadyForNextRoll();
  }
}

}  // namespace dice
