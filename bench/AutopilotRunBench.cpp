// Headless speed of whole autopilot runs of MotorBay: simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/session/StageRun.h"

namespace {

// Runs StageRun once per iteration and sums the figures its report gives back, so the counters
// rest on the run's own clock and leave out the directory clean-up done between runs.
void AutopilotRun(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "strada-bench-autopilot";
  double simulated = 0.0, wall = 0.0;
  int frames = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    // Each run starts from an empty data directory, so nothing an earlier run saved can change
    // this one.
    std::filesystem::remove_all(dir);
    StageRunOptions options;
    options.stage = "MotorBay";
    // Five iterations use seeds 1 to 5, the same set on every launch.
    options.seed = seed++;
    options.autopilot = true;
    if (state.range(0) > 0) options.seconds = static_cast<double>(state.range(0));  // 0: to the end of the run
    options.dataDir = dir;
    RunError error;
    const auto result = StageRun::Run(options, error);
    if (!result) {
      state.SkipWithError(error.message.c_str());
      return;
    }
    simulated += result->report.simulatedSeconds;
    wall += result->report.wallSeconds;
    frames += result->report.frames;
  }
  std::filesystem::remove_all(dir);
  // Totals are divided by totals, so longer runs weigh more.
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["frames_per_wall_s"] = frames / wall;
  state.counters["sim_s_per_run"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(AutopilotRun)->Arg(0)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
