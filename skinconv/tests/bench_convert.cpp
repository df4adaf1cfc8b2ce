// Converting a full-HD skin in memory; throughput is counted in source pixel bytes.
#include "core/convert.h"

#include <benchmark/benchmark.h>

#include <vector>

// Each pass converts the same 1920 x 1080 source held in memory, so the time covers conversion
// alone and no file reading or writing.
static void BM_ConvertFullHd(benchmark::State& state) {
  const std::uint16_t w = 1920, h = 1080;
  // The source is an 8-byte header followed by 2 bytes per pixel: 8 + 1920 x 1080 x 2 = 4,147,208
  // bytes. Bytes 4 to 7 stay zero.
  std::vector<std::uint8_t> src(8 + std::size_t{w} * h * 2);
  src[0] = w & 0xFF;
  src[1] = w >> 8;
  src[2] = h & 0xFF;
  src[3] = h >> 8;
  // The pixel bytes get a multiplicative hash of their offset, so the words vary and no channel is
  // constant.
  for (std::size_t i = 8; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  for (auto _ : state) {
    auto out = skinconv::convertImage(src);
    benchmark::DoNotOptimize(out);
  }
  // Only pixel bytes are counted, without the 8-byte header: 4,147,200 per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * w * h * 2);
}
BENCHMARK(BM_ConvertFullHd)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
