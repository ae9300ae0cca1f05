// The game in a real window at 1280x576 with the autopilot driving MotorBay, once per quality
// level, on two cores: median and 99th-percentile frame times, with nothing pacing the frames.
// Needs a display: run under xvfb-run for Mesa's software rasteriser (llvmpipe).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "CpuPinning.h"
#include "engine/core/Log.h"
#include "engine/render/QualityProfile.h"
#include "game/session/StageRun.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 576;
constexpr double kSeconds = 20.0;

void WindowedStage(benchmark::State& state, engine::QualityLevel quality) {
  engine::Log::SetQuiet(true);
  const CpuPinning pinning(2);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "strada-bench-windowed";
  engine::FrameTimes times;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    StageRunOptions options;
    options.stage = "MotorBay";
    options.autopilot = true;
    options.seconds = kSeconds;
    options.dataDir = dir;
    options.measureFrameTimes = true;
    engine::WindowConfig window;
    window.headless = false;
    window.width = kWidth;
    window.height = kHeight;
    window.quality = quality;
    window.vSyncCount = 0;
    window.targetFrameRate = 0;
    options.window = window;
    // Over the first start's lowest preset and quality, as --resolution and --quality do.
    options.presetWidth = kWidth;
    options.quality = quality;
    RunError error;
    auto result = StageRun::Run(options, error);
    if (!result) {
      state.SkipWithError(error.message.c_str());
      return;
    }
    times = std::move(result->frameTimes);
  }
  std::filesystem::remove_all(dir);
  state.counters["frames"] = static_cast<double>(times.count());
  state.counters["median_ms"] = times.Quantile(0.5);
  state.counters["p99_ms"] = times.Quantile(0.99);
  state.SetLabel(std::string(engine::QualityName(quality)) + " " + pinning.Describe());
}

BENCHMARK_CAPTURE(WindowedStage, Low, engine::QualityLevel::Low)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WindowedStage, Medium, engine::QualityLevel::Medium)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WindowedStage, High, engine::QualityLevel::High)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
