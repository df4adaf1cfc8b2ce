// Cost of composing one frame of a full game: 70 rats and 80 objects in and around the view,
// the frame drawn from the background and shown in the window picture, and the window's showing
// of it (the tick itself is measured by bench_scurry_tick).
#include "core/game_state.h"
#include "silent_events.h"
#include "ui/drawing.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace scurry;

struct Busy {
  test::SilentEvents quiet;
  std::unique_ptr<GameState> g = std::make_unique<GameState>(quiet);
  ui::Art art{ui::resourceImages()};
  ui::Drawing drawing{art};

  Busy() {
    if (!loadLevels(SCURRY_RUN "/level.lvl", g->levels)) std::abort();
    g->levelIndex = 39;
    g->maze = levelMaze(g->levels, 39);
    g->view.centre();
    g->titleShowing = false;
    g->halted = false;
    g->random.seed(5);
    clearTools(*g);
    drawing.buildBackground(g->maze, g->levelIndex, g->random);
    // Rats and objects on open cells of the visible part, so that all of them are drawn.
    auto openCellInView = [&](int& c, int& r) {
      do {
        c = g->view.firstColumn + g->random.below(g->view.columns);
        r = g->view.firstRow + g->random.below(g->view.rows);
      } while (!g->maze.isTunnel(c, r));
    };
    for (int i = 0; i < kRatSlots; ++i) {
      int c, r;
      openCellInView(c, r);
      const int sex = i % 10 == 9 ? kKiller : i % 2;
      g->rats[i] = Rat{20 * c + 10, 20 * r + 10, i % 4, 200 + i * 3, sex, 20, 0, 0, 0, false};
    }
    const int kinds[] = {kBomb, kNuclear, kBlock, kMaleTool, kFemaleTool, kGas, kPoison, kBlock};
    for (int i = 0; i < kObjectSlots; ++i) {
      int c, r;
      openCellInView(c, r);
      g->objects[i] = MazeObject{20 * c, 20 * r, kinds[i % 8], 1 + i % 4, false};
    }
    for (int i = 0; i < kPopupSlots; ++i) g->popups[i] = ScorePopup{g->rats[i].x, g->rats[i].y, i % 6, 10 + i};
    g->stock.fill(kMaxStock);
  }
};

void BM_ComposeFrame(benchmark::State& state) {
  Busy b;
  for (auto _ : state) {
    b.drawing.beginFrame(*b.g);
    b.drawing.finishFrame(*b.g);
    benchmark::DoNotOptimize(b.drawing.takeDirty());
  }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

// The same with the score changing every frame, so the panel box text is drawn each time.
void BM_ComposeFrameWithScore(benchmark::State& state) {
  Busy b;
  for (auto _ : state) {
    ++b.g->score;
    b.drawing.beginFrame(*b.g);
    b.drawing.finishFrame(*b.g);
    benchmark::DoNotOptimize(b.drawing.takeDirty());
  }
}
BENCHMARK(BM_ComposeFrameWithScore)->Unit(benchmark::kMicrosecond);

// What the window does with a composed frame: the parts it drew (the view, the map, the panel's
// changes) shown from the game's picture, under the frame's region as the window's paint event
// has it.
void BM_ShowFrame(benchmark::State& state) {
  Busy b;
  QRegion region;
  for (int frame = 0; frame < 2; ++frame) {  // the first frame after a level's start shows it all
    b.drawing.beginFrame(*b.g);
    b.drawing.finishFrame(*b.g);
    region = b.drawing.takeDirty();
  }
  QImage window(b.drawing.screen().size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&window);
    p.setClipRegion(region);
    ui::showRegion(p, b.drawing.screen(), region);
  }
  state.counters["rectangles"] = region.rectCount();
}
BENCHMARK(BM_ShowFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildBackground(benchmark::State& state) {
  Busy b;
  for (auto _ : state) b.drawing.buildBackground(b.g->maze, b.g->levelIndex, b.g->random);
}
BENCHMARK(BM_BuildBackground)->Unit(benchmark::kMicrosecond);

// What the window does with its pictures before it first shows: every bitmap read from the
// program's resources and made 32-bit, with the first land's tiles.
void BM_LoadArt(benchmark::State& state) {
  for (auto _ : state) {
    ui::Art art{ui::resourceImages()};
    benchmark::DoNotOptimize(art.objects.constBits());
  }
}
BENCHMARK(BM_LoadArt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the panel text
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
