// Settlement, the spin arrows and the automatic betting policy.
#include "recording_view.h"

#include <gtest/gtest.h>

#include <limits>

namespace dice::test {
namespace {

// A bet of 25 from the starting 500 moves the bank roll by exactly the bet. Don't-pass wins
// whenever pass loses, so both sides pay even money.
TEST(Settle, BothSidesAtEvenMoney) {
  struct Case {
    bool passLine, passWon;
    std::int32_t bank;
  };
  const Case cases[] = {{true, true, 525}, {true, false, 475}, {false, true, 475}, {false, false, 525}};
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    f.game.setPassLine(c.passLine);
    f.game.ShowBet(25);
    f.s.passWon = c.passWon;
    f.game.SettleBet();
    EXPECT_EQ(f.s.bankRoll, c.bank) << c.passLine << c.passWon;
    EXPECT_EQ(f.view.bank, c.bank);
  }
}

// Uses the starting bet of 10 on don't-pass. The come-out totals 2, 3 and 12 win (500 + 10 = 510),
// and the naturals 7 and 11 lose (490).
TEST(Settle, DontPassWinsOnComeOutCrapsIncludingTwelve) {
  struct Case {
    int left, right;
    std::int32_t bank;
  };
  const Case cases[] = {{1, 1, 510}, {1, 2, 510}, {6, 6, 510}, {3, 4, 490}, {5, 6, 490}};
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    f.game.setPassLine(false);
    f.throwPair(c.left, c.right);
    EXPECT_EQ(f.s.bankRoll, c.bank) << c.left + c.right;
  }
}

// A loss takes the whole bet even when it exceeds the bank roll: 60 - 100 = -40. The out-of-money
// path then sounds the error alert, shows its message and closes the window exactly once.
TEST(Settle, BetAboveTheBankRollIsSettledInFullAndEndsTheGame) {
  GameFixture f;
  f.start();
  f.s.bankRoll = 60;
  f.game.ShowBet(100);
  f.s.passWon = false;
  f.game.SettleBet();
  EXPECT_EQ(f.s.bankRoll, -40);
  EXPECT_TRUE(f.view.logged("alert:error"));
  EXPECT_TRUE(f.view.logged("message:You seem to be out of money. Goodbye."));
  EXPECT_EQ(f.view.closes, 1);
}

// A win of 1000 on max - 5 would overflow a 32-bit value, so the bank roll stops at the maximum,
// and the game goes on.
TEST(Settle, BankRollSaturatesInsteadOfWrapping) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  GameFixture f;
  f.start();
  f.s.bankRoll = kMax - 5;
  f.game.ShowBet(1000);
  f.s.passWon = true;
  f.game.SettleBet();
  EXPECT_EQ(f.s.bankRoll, kMax);
  EXPECT_EQ(f.view.closes, 0);
}

TEST(Spin, ArrowsStayWithinMinimumAndBankRoll) {
  struct Case {
    std::int32_t bank, minBet, bet;
    bool up;
    std::int32_t after;
  };
  // The arrows move the bet in steps of 10. Going up is capped at the bank roll (490 to 500, and
  // 20 to 25 with a bank of 25); going down stops at the minimum (15 to 10). A bank of 0 or less
  // leaves a raise unchanged, and a bet of 0 or less is left alone by a lowering.
  const Case cases[] = {
      {500, 10, 490, true, 500}, {500, 10, 500, true, 500}, {25, 10, 20, true, 25},   {500, 10, 40, true, 50},
      {500, 10, 15, false, 10},  {500, 10, 50, false, 40},  {500, 10, 10, false, 10}, {0, 10, 20, true, 20},
      {-40, 10, 20, true, 20},   {500, 10, 0, false, 0},    {500, 10, -5, false, -5},
  };
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    f.s.bankRoll = c.bank;
    f.s.minBet = c.minBet;
    f.game.ShowBet(c.bet);
    c.up ? f.game.raiseBet() : f.game.lowerBet();
    EXPECT_EQ(f.s.betAmount, c.after) << c.bank << " " << c.bet << (c.up ? " up" : " down");
    EXPECT_EQ(f.view.bet, c.after);
  }
}

TEST(AutoBet, PolicyCodesSetBetAndSide) {
  struct Case {
    bool comeOut;
    std::int32_t point;
    std::uint16_t code;
    std::int32_t minBet, bank, bet;
    bool passLine;
  };
  // A code of 0 to 9 bets that many minimum bets on pass. A larger code bets its tens digit times
  // the minimum on don't-pass: 30 with minimum 20 gives 60, and 95 gives 9 * 10 = 90. The bet is
  // capped at the bank roll.
  const Case cases[] = {
      {true, 0, 30, 20, 500, 60, false},
      {false, 4, 9, 100, 450, 450, true},
      {true, 0, 1, 10, 500, 10, true},
      {false, 10, 20, 10, 500, 20, false},
      {true, 0, 0, 10, 500, 0, true},
      {true, 0, 95, 10, 500, 90, false},
      {false, 8, 5, 10, 500, 50, true},
      // A policy code times a huge minimum bet is capped at the bank roll, not wrapped.
      {true, 0, 9, 1 << 30, 500, 500, true},
  };
  for (const auto& c : cases) {
    GameFixture f;
    f.start();
    f.s.autoBet = true;
    f.s.comeOutRoll = c.comeOut;
    f.s.point = c.point;
    f.s.minBet = c.minBet;
    f.s.bankRoll = c.bank;
    // The code goes into the slot ApplyAutoBet reads: kComeOut on the come-out, otherwise the slot
    // for the point.
    f.s.betPolicy[c.comeOut ? kComeOut : policySlotForPoint(c.point)] = c.code;
    // The side starts opposite to the expected one, so the check proves that ApplyAutoBet itself
    // set the side.
    f.game.setPassLine(!c.passLine);
    f.game.ApplyAutoBet();
    EXPECT_EQ(f.s.betAmount, c.bet) << c.code;
    EXPECT_EQ(f.s.passLine, c.passLine) << c.code;
    EXPECT_EQ(f.view.passLine, c.passLine);
  }
}

// After start auto betting is off, so ApplyAutoBet keeps the hand-set bet of 70 despite the policy
// code.
TEST(AutoBet, OffLeavesTheBetAlone) {
  GameFixture f;
  f.start();
  f.game.ShowBet(70);
  f.s.betPolicy[kComeOut] = 5;
  f.game.ApplyAutoBet();
  EXPECT_EQ(f.s.betAmount, 70);
}

// First throw of 5 on the come-out: code 3 bets 30 on pass before the dice, and then, with the
// point at 5, code 20 bets 20 on don't-pass. The come-out bet of 30 is never settled, because the
// throw set a point.
TEST(AutoBet, ThrowSetsComeOutBetThenPointBet) {
  GameFixture f;
  f.start();
  f.s.autoBet = true;
  f.s.betPolicy[kComeOut] = 3;
  f.s.betPolicy[kPointOf5] = 20;
  f.game.ShowBet(10);
  f.throwPair(2, 3);
  EXPECT_EQ(f.s.betAmount, 20);
  EXPECT_FALSE(f.s.passLine);
  f.throwPair(2, 3);  // the point made: the don't-pass bet of 20 loses
  EXPECT_EQ(f.s.bankRoll, 480);
}

// Start leaves the bet at the minimum of 10. With auto betting off, RefreshBetMode resets a bet of
// 80 to the minimum. With it on, the come-out code 40 gives 4 * 10 on don't-pass, and the caption
// says so.
TEST(RefreshBetMode, FollowsAutoBetting) {
  GameFixture f;
  f.start();
  EXPECT_EQ(f.s.betAmount, 10);
  EXPECT_EQ(f.view.betCaption, "Your Bet");
  f.game.ShowBet(80);
  f.game.RefreshBetMode();
  EXPECT_EQ(f.s.betAmount, 10);
  f.s.autoBet = true;
  f.s.betPolicy[kComeOut] = 40;
  f.game.RefreshBetMode();
  EXPECT_EQ(f.s.betAmount, 40);
  EXPECT_FALSE(f.s.passLine);
  EXPECT_EQ(f.view.betCaption, "Your Bet (Auto-on)");
}

}  // namespace
}  // namespace dice::test
