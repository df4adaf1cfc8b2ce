// Speed of the Master: positions searched a second and the depth it reaches in one second, on the
// start position and in the middle of a game; and the bit-set move listing and evaluation under it.
#include "core/master.h"
#include "test_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

using namespace discora;

namespace {

// After 36 moves of a game of the Master against itself, blue to move.
const std::vector<std::string> kMiddleGame = {
    ". . R R R R R R R .", ". . R R B R R R . .", ". . R B R B R R . .", ". R . R R B R R R .", ". . R R R R R R R .",
    ". . . B B B B . . .", ". . . . B B . B . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
};

Position middleGame() { return Position::fromBoard(testing::parseBoard(kMiddleGame), true); }

// One search of a second a round, each from an empty table. The budget is wall time, so on a busy
// machine the positions a second of processor time tell the engine's own speed.
void searchOneSecond(benchmark::State& state, const Position& position) {
  Master master;
  SearchLimits limits;
  limits.time = std::chrono::milliseconds(1000);
  double nodes = 0, depth = 0, processorSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    master.newGame();
    state.ResumeTiming();
    const std::clock_t started = std::clock();
    const SearchResult r = master.search(position, limits);
    processorSeconds += static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    nodes += static_cast<double>(r.nodes);
    depth += r.depth;
  }
  state.counters["nodes_per_s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
  state.counters["nodes_per_cpu_s"] = nodes / std::max(processorSeconds, 1e-9);
  state.counters["depth"] = benchmark::Counter(depth, benchmark::Counter::kAvgIterations);
}

void BM_MasterStartPosition(benchmark::State& state) { searchOneSecond(state, Position::start()); }
BENCHMARK(BM_MasterStartPosition)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MasterMiddleGame(benchmark::State& state) { searchOneSecond(state, middleGame()); }
BENCHMARK(BM_MasterMiddleGame)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LegalTargets(benchmark::State& state) {
  const Position p = middleGame();
  for (auto _ : state) {
    Bits own = p.own(), opp = p.opp();
    benchmark::DoNotOptimize(own);
    benchmark::DoNotOptimize(opp);
    benchmark::DoNotOptimize(legalTargets(own, opp));
  }
}
BENCHMARK(BM_LegalTargets);

void BM_Evaluate(benchmark::State& state) {
  const Position p = middleGame();
  const Bits targets = p.targets();
  for (auto _ : state) {
    Bits own = p.own(), opp = p.opp();
    benchmark::DoNotOptimize(own);
    benchmark::DoNotOptimize(opp);
    benchmark::DoNotOptimize(evaluate(own, opp, targets));
  }
}
BENCHMARK(BM_Evaluate);

}  // namespace

BENCHMARK_MAIN();
