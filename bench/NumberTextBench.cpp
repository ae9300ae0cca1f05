// The HUD formats numbers every frame; these figures show what one text costs.
#include <benchmark/benchmark.h>

#include "game/core/utils/MyUtils.h"

static void BM_FloatText(benchmark::State& state) {
  float v = 123.456f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MyUtils::floatText(v));
    v += 0.37f;
  }
}
BENCHMARK(BM_FloatText);

static void BM_TimecodeString(benchmark::State& state) {
  float v = 83.456f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MyUtils::floatToTimecodeString(v));
    v += 0.017f;
  }
}
BENCHMARK(BM_TimecodeString);
