// How long the game's own work takes: a throw with its rules and settlement, and the hall lines.
#include "core/game.h"
#include "core/hall_of_fame.h"

#include <benchmark/benchmark.h>

namespace {

// A view that shows nothing and never waits.
struct NullView : dice::GameView {
  // Every view call returns at once. In particular pause does not wait, so the benchmark times the
  // game's own work rather than the 150 ms per frame of a throw.
  void showStatus(const std::string&) override {}
  void repaintStatus() override {}
  void soundAlert(dice::Alert) override {}
  void playDiceSound() override {}
  void showDice(int, int) override {}
  void pause(int) override {}
  void showBetAmount(std::int32_t) override {}
  void showBankRoll(std::int32_t) override {}
  void showSide(bool) override {}
  void showBetCaption(const std::string&) override {}
  void setTitle(const std::string&) override {}
  void setRollEnabled(bool) override {}
  void focusRoll() override {}
  void showShootOutLabels(bool) override {}
  void showToGo(const std::string&) override {}
  void setShootOutCaption(const std::string&) override {}
  void message(const std::string&) override {}
  // Every question is declined: confirm answers No and askName cancels.
  dice::Answer confirm(const std::string&) override { return dice::Answer::No; }
  std::optional<std::string> askName() override { return std::nullopt; }
  void showHall() override {}
  void repaintWindow() override {}
  void closeWindow() override {}
  std::string todayText() override { return "01/02/2003"; }
};

// The files lie in a folder that does not exist, and startUp is never called, so no settings file
// is read or written. A bank roll of 2^30 keeps losses from running out the money and closing the
// game. Auto betting makes every come-out throw run the policy code.
void BM_Throw(benchmark::State& state) {
  NullView view;
  dice::Game game(view, "/nonexistent/twksetup.ini", "/nonexistent/scores.dat");
  game.state().bankRoll = 1 << 30;
  game.state().autoBet = true;
  for (auto _ : state) {
    game.throwDice();
    benchmark::DoNotOptimize(game.state().bankRoll);
  }
}
BENCHMARK(BM_Throw);

void BM_HallLines(benchmark::State& state) {
  dice::HallOfFame hall;
  // The scores run 10000, 9100, down to 1900, best first as in the file, so every record is whole
  // and gives a line.
  for (int k = 0; k < dice::kHallPlaces; ++k) hall.places[k].set("Player", "06/19/2002", 10000 - 900 * k);
  for (auto _ : state) benchmark::DoNotOptimize(dice::hallLines(hall));
}
BENCHMARK(BM_HallLines);

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
