// Cost of the LED ticker's scrolling: one step of the scroll as the window draws it (into an
// offscreen window), and the ticker painted whole.
#include "ui/led_display.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace discora;

namespace {

void BM_TickerScrollStep(benchmark::State& state) {
  QWidget window;
  window.resize(300, 40);
  LedDisplay led(&window);
  led.setGeometry(10, 6, 262, 28);
  led.setCaption(MainWindow::tickerText());
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    led.step();
    QCoreApplication::processEvents();  // the repaint the step asked for
  }
}
BENCHMARK(BM_TickerScrollStep)->Unit(benchmark::kMicrosecond);

void BM_TickerWholePaint(benchmark::State& state) {
  LedDisplay led;
  led.resize(262, 28);
  led.setCaption(MainWindow::tickerText());
  QImage target(led.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    led.step();
    led.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_TickerWholePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
