#include "StageLauncher.h"

#include <cstdio>
#include <fstream>

#include "game/session/StageRun.h"

namespace {

// The bench setting: the lowest resolution preset, 720 wide at 16:9, at the lowest quality,
// with nothing pacing the frames.
engine::WindowConfig WindowFor(const LaunchOptions& options) {
  engine::WindowConfig window;
  window.headless = false;
  if (options.bench) {
    window.width = 720;
    window.height = 405;
    window.quality = engine::QualityLevel::Low;
    window.vSyncCount = 0;
    window.targetFrameRate = 0;
  }
  return window;
}

StageRunOptions StageRunOf(const LaunchOptions& options) {
  StageRunOptions run;
  if (!options.stage.empty()) run.stage = options.stage;
  run.car = options.car;
  run.seed = options.seed;
  run.frames = options.frames;
  run.seconds = options.seconds;
  run.autopilot = options.autopilot || options.bench;
  if (!options.profile.empty()) run.profile = options.profile;
  run.dataDir = options.dataDir;
  run.unlockAll = options.unlockAll;
  run.services = options.services;
  if (!options.headless) run.window = WindowFor(options);
  run.screenshot = options.screenshot;
  run.audioOut = options.audioOut;
  run.record = options.record;
  run.measureFrameTimes = options.bench;
  run.stopAfterResult = options.headless || options.bench;
  return run;
}

void PrintFrameTimes(const engine::FrameTimes& times) {
  if (times.empty()) return;
  std::printf("{\"frames\": %zu, \"median_frame_ms\": %.3f, \"p99_frame_ms\": %.3f}\n", times.count(),
              times.Quantile(0.5), times.Quantile(0.99));
}

bool WriteReport(const std::string& path, const std::string& json) {
  std::ofstream out(path);
  out << json << '\n';
  return static_cast<bool>(out);
}

}  // namespace

// Headless runs print the report unless --report names a file; windowed runs only write it there.
int DeliverReport(const LaunchOptions& options, const RunReport& report) {
  const std::string json = report.ToJson().dump(2);
  if (options.report.empty()) {
    if (options.headless) std::printf("%s\n", json.c_str());
    return 0;
  }
  if (!WriteReport(options.report, json)) {
    std::fprintf(stderr, "strada: cannot write the report to %s\n", options.report.c_str());
    return 1;
  }
  return 0;
}

int LaunchStage(const LaunchOptions& options) {
  RunError error;
  const std::optional<StageRunResult> result = StageRun::Run(StageRunOf(options), error);
  if (!result && error.noWindow) {
    const std::string windowOnly = options.WindowOnlyOption();
    if (windowOnly.empty()) return LaunchHeadlessAutopilot(options, "no window (" + error.message + ")");
    std::fprintf(stderr, "strada: %s needs a window: %s\n", windowOnly.c_str(), error.message.c_str());
    return 1;
  }
  if (!result) {
    std::fprintf(stderr, "strada: %s\n", error.message.c_str());
    return error.badInput ? 2 : 1;
  }
  if (options.bench) PrintFrameTimes(result->frameTimes);
  return DeliverReport(options, result->report);
}

int LaunchHeadlessAutopilot(LaunchOptions options, const std::string& reason) {
  std::fprintf(stderr, "strada: %s: running the headless autopilot\n", reason.c_str());
  options.headless = true;
  options.autopilot = true;
  return LaunchStage(options);
}
