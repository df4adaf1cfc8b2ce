// Speed of the move listing and of one decision of the strongest level.
#include "core/game.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace discora;

namespace {

// A view that does nothing, so the timings measure the rules and the choice rather than drawing,
// sound or pauses.
struct Quiet : GameView {
  void cellChanged(int) override {}
  void setCellVisible(int, bool) override {}
  void playDrop() override {}
  void turnDisc(int, Cell) override {}
  void showTurn(bool) override {}
  void showCounts(int, int) override {}
  void showMarkers() override {}
  void prepareTicker() override {}
  void showGameOver() override {}
  void showResult(bool) override {}
  void pause(int) override {}
};

// A fixed linear congruential sequence, so every run makes the same draws; uniform keeps the top
// 24 of 32 bits over 2^24, giving [0, 1), and reseed leaves the state alone.
struct FixedRandom : Random {
  unsigned state = 12345;
  void reseed() override {}
  double uniform() override {
    state = state * 1103515245u + 12345u;
    return (state >> 8) / 16777216.0;
  }
};

// A middle-game position reached by always taking the most central target, so the decision
// below weighs replies instead of grabbing an edge.
int central(const MoveList& list) {
  // Needs a non-empty list. Score is the distance in rings from the central 2 x 2 block, at most
  // 4, so the start of 100 is always beaten: target 46 (row 4, column 6) scores max(0, 1) = 1.
  int best = list[0].target, bestScore = 100;
  for (const Entry& e : list) {
    const int r = e.target / 10, c = e.target % 10;
    const int score = std::max(r < 5 ? 4 - r : r - 5, c < 5 ? 4 - c : c - 5);
    // Strict comparison keeps the earliest of equally central targets.
    if (score < bestScore) bestScore = score, best = e.target;
  }
  return best;
}

Board middleGame(Game& game, MoveList& redList) {
  game.NewBoard();
  game.mode = Mode::TwoPlayers;
  // With two players no computer move is made in between; at most 20 moves, fewer if the game
  // ends.
  for (int i = 0; i < 20 && !game.finished; ++i) game.PlayMove(central(game.moveList()));
  if (game.blueToMove) game.PlayMove(central(game.moveList()));  // leave red to move
  redList = game.moveList();
  return game.board();
}

void BM_ListMoves(benchmark::State& state) {
  Quiet view;
  FixedRandom random;
  Game game(view, random);
  MoveList redList;
  const Board board = middleGame(game, redList);
  MoveList out;
  for (auto _ : state) {
    listMoves(board, 1, out);
    benchmark::DoNotOptimize(out);
  }
  state.counters["entries"] = out.size();
}
BENCHMARK(BM_ListMoves);

void BM_HardestDecision(benchmark::State& state) {
  Quiet view;
  FixedRandom random;
  Game game(view, random);
  MoveList redList;
  const Board board = middleGame(game, redList);
  // Level 4, the Hardest.
  game.level = 4;
  for (auto _ : state) {
    // Restored every round because ChooseTarget can leave marks on the board and change the list,
    // as the tests show for level 3.
    game.board() = board;
    game.moveList() = redList;
    benchmark::DoNotOptimize(game.ChooseTarget());
  }
  state.counters["candidates"] = redList.size();
}
BENCHMARK(BM_HardestDecision);

}  // namespace

BENCHMARK_MAIN();
