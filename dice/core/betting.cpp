// Bank roll, bet, settlement and the automatic betting policy. Amounts are worked out in 64 bits
// and brought back into the 32-bit range, so a big minimum bet or a long run cannot wrap round.
#include "game.h"

#include <algorithm>
#include <limits>

namespace dice {
namespace {

// Clamps a 64-bit amount into the 32-bit range instead of letting it wrap; for example
// 3,000,000,000 becomes 2,147,483,647, and -3,000,000,000 becomes the 32-bit minimum.
std::int32_t saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Only the six point numbers have a policy slot; any other total gives -1, and ApplyAutoBet then
// leaves the bet as it is.
int policySlotForPoint(std::int32_t point) {
  switch (point) {
    case 4: return kPointOf4;
    case 5: return kPointOf5;
    case 6: return kPointOf6;
    case 8: return kPointOf8;
    case 9: return kPointOf9;
    case 10: return kPointOf10;
    default: return -1;
  }
}

void Game::ShowBet(std::int64_t amount) {
  s_.betAmount = saturate(amount);
  view_.showBetAmount(s_.betAmount);
}

void Game::setPassLine(bool passLine) {
  s_.passLine = passLine;
  view_.showSide(passLine);
}

void Game::SettleBet() {
  if (s_.shootOutActive) ++s_.shootOutRound;
  // Both sides are settled from the one `passWon` flag: a Pass Line bet wins when it is set, and a
  // Don't Pass bet wins when it is clear.
  const bool won = s_.passWon ? s_.passLine : !s_.passLine;
  const std::int64_t bet = s_.betAmount;
  s_.bankRoll = saturate(static_cast<std::int64_t>(s_.bankRoll) + (won ? bet : -bet));
  view_.showBankRoll(s_.bankRoll);
  // The next roll is prepared before the end-of-play checks, so EndOfPlay sees the dice already
  // reset for a new round.
  ReadyForNextRoll();
  if (s_.bankRoll <= 0) EndOfPlay();
  if (s_.shootOutActive && s_.shootOutRound > s_.shootOutLength) EndOfPlay();
}

void Game::ApplyAutoBet() {
  if (!s_.autoBet) return;
  const int slot = s_.comeOutRoll ? kComeOut : policySlotForPoint(s_.point);
  if (slot < 0) return;
  const std::uint16_t code = s_.betPolicy[static_cast<std::size_t>(slot)];
  // A code below 10 is a multiple of the minimum bet on Pass Line, and a code of 10 or more uses
  // its tens digit on Don't Pass: with minBet 10, code 3 bets 30 on Pass Line and code 30 bets 30
  // on Don't Pass.
  if (code < 10) {
    ShowBet(static_cast<std::int64_t>(code) * s_.minBet);
    setPassLine(true);
  } else {
    ShowBet(static_cast<std::int64_t>(code / 10) * s_.minBet);
    setPassLine(false);
  }
  // The policy never stakes more than the bank roll; with 25 left, a policy bet of 30 becomes 25.
  if (s_.betAmount > s_.bankRoll) ShowBet(s_.bankRoll);
}

void Game::RefreshBetMode() {
  if (s_.autoBet) {
    ApplyAutoBet();
    view_.showBetCaption("Your Bet (Auto-on)");
  } else {
    ShowBet(s_.minBet);
    view_.showBetCaption("Your Bet");
  }
}

void Game::raiseBet() {
  if (s_.bankRoll <= 0) return;
  std::int64_t amount = static_cast<std::int64_t>(s_.betAmount) + s_.minBet;
  // Example: bank roll 25, bet 20, minimum 10 gives 30, which is cut to 25.
  if (amount >= s_.bankRoll) amount = s_.bankRoll;
  ShowBet(amount);
}

void Game::lowerBet() {
  if (s_.betAmount <= 0) return;
  std::int64_t amount = static_cast<std::int64_t>(s_.betAmount) - s_.minBet;
  // The bet never drops below the minimum: bet 15 with minimum 10 gives 5, which is raised to 10.
  if (amount <= s_.minBet) amount = s_.minBet;
  ShowBet(amount);
}

}  // namespace dice
