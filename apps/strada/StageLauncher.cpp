/*
 * Maps the launch options onto a StageRun and turns its outcome into frame times, a report and an
 * exit code. When the window cannot open and no window-only option was given,
 * LaunchHeadlessAutopilot calls LaunchStage again with headless and autopilot set; other failures
 * end in a line on stderr. DeliverReport also serves callers outside this path that hold a
 * finished report.
 */
#include "StageLauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ErrorLine.h"
#include "ExitCode.h"
#include "game/session/StageRun.h"

namespace {

// --bench without --resolution and --quality: the lowest preset in a 16:9 window at the lowest
// quality.
constexpr Resolution kBenchResolution{720, 405};
constexpr engine::QualityLevel kBenchQuality = engine::QualityLevel::Low;

// Resolution and quality fall back separately, and an explicit value wins: --bench with only
// --quality given keeps 720x405 but uses the quality asked for.
std::optional<Resolution> ResolutionOf(const LaunchOptions& options) {
  if (!options.resolution && options.bench) return kBenchResolution;
  return options.resolution;
}

std::optional<engine::QualityLevel> QualityOf(const LaunchOptions& options) {
  if (!options.quality && options.bench) return kBenchQuality;
  return options.quality;
}

// A bench run has nothing pacing its frames.
engine::WindowConfig WindowFor(const LaunchOptions& options) {
  engine::WindowConfig window;
  window.headless = false;
  if (const std::optional<Resolution> resolution = ResolutionOf(options)) {
    window.width = resolution->width;
    window.height = resolution->height;
  }
  if (const std::optional<engine::QualityLevel> quality = QualityOf(options)) window.quality = *quality;
  if (options.bench) {
    window.vSyncCount = 0;
    window.targetFrameRate = 0;
  }
  return window;
}

StageRunOptions StageRunOf(const LaunchOptions& options) {
  StageRunOptions run;
  // An empty stage or profile is not copied, so the default in StageRunOptions stays in force.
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
  if (!options.headless) {
    run.window = WindowFor(options);
    // The resolution preset has to follow the width the window gets, including the bench width of
    // 720.
    if (const std::optional<Resolution> resolution = ResolutionOf(options)) run.presetWidth = resolution->width;
    run.quality = QualityOf(options);
  }
  run.screenshot = options.screenshot;
  run.audioOut = options.audioOut;
  run.record = options.record;
  run.measureFrameTimes = options.bench;
  // Headless and bench runs have nobody to choose restart or quit after the result; a player's
  // window stays open for that.
  run.stopAfterResult = options.headless || options.bench;
  return run;
}

void PrintFrameTimes(const engine::FrameTimes& times) {
  if (times.empty()) return;
  std::printf("{\"frames\": %zu, \"median_frame_ms\": %.3f, \"p99_frame_ms\": %.3f}\n", times.count(),
              times.Quantile(0.5), times.Quantile(0.99));
}

// Empty when the whole report reached the file; otherwise why not. The write, the flush and
// the close are each checked: a full disk (or /dev/full) fails only at one of the last two.
std::string WriteReport(const std::string& path, const std::string& json) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return std::strerror(errno);
  // The chain stops at the first step that fails, so errno still belongs to that step when it is
  // saved below.
  const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size() && std::fputc('\n', file) != EOF &&
                       std::fflush(file) == 0;
  // Saved before fclose, which may overwrite errno. The file is closed even after a failed write,
  // so the handle does not leak.
  const int cause = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return {};
  // If the write succeeded, the close failed and errno is its own; otherwise the saved cause
  // counts.
  return std::strerror(written ? errno : cause);
}

}  // namespace

// Headless runs print the report unless --report names a file; windowed runs only write it there.
int DeliverReport(const LaunchOptions& options, const RunReport& report) {
  const std::string json = report.ToJson().dump(2);
  if (options.report.empty()) {
    // A windowed run without --report prints nothing and still succeeds.
    if (options.headless) std::printf("%s\n", json.c_str());
    return ExitCode::kDone;
  }
  if (const std::string problem = WriteReport(options.report, json); !problem.empty()) {
    PrintErrorLine("cannot write the report to " + options.report + ": " + problem);
    return ExitCode::kFailed;
  }
  return ExitCode::kDone;
}

int LaunchStage(const LaunchOptions& options) {
  RunError error;
  const std::optional<StageRunResult> result = StageRun::Run(StageRunOf(options), error);
  if (!result && error.noWindow) {
    const std::string windowOnly = options.WindowOnlyOption();
    // Bench and screenshot runs do not get here, since WindowOnlyOption names them; their output
    // would mean nothing without a window.
    if (windowOnly.empty()) return LaunchHeadlessAutopilot(options, "no window (" + error.message + ")");
    PrintErrorLine(windowOnly + " needs a window: " + error.message);
    return ExitCode::kFailed;
  }
  if (!result) {
    PrintErrorLine(error.message);
    return error.badInput ? ExitCode::kUsage : ExitCode::kFailed;
  }
  if (options.bench) PrintFrameTimes(result->frameTimes);
  const int delivered = DeliverReport(options, result->report);
  // The report is delivered even when progress could not be saved. The save problem then decides
  // the exit code, and if both fail each gets its own line.
  if (result->saveProblem.empty()) return delivered;
  PrintErrorLine(result->saveProblem);
  return ExitCode::kFailed;
}

// Takes its options by value, so the caller's stay as they were. With headless set, StageRunOf
// leaves the window unset, so the second attempt does not ask for the window that just failed;
// stage, car, seed and limits carry over.
int LaunchHeadlessAutopilot(LaunchOptions options, const std::string& reason) {
  PrintErrorLine(reason + ": running the headless autopilot");
  options.headless = true;
  options.autopilot = true;
  return LaunchStage(options);
}
