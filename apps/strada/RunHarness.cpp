/*
 * Plays one stage without a window and turns the outcome into JSON and an exit code. The options
 * are validated before the run, so a bad value is refused before the stage is played; problems go
 * to stderr, apart from a report printed on stdout.
 */
#include "RunHarness.h"

#include <cstdio>
#include <fstream>

#include "game/session/StageRun.h"

namespace {

StageRunOptions ToStageRun(const LaunchOptions& options) {
  StageRunOptions run;
  run.stage = options.stage;
  run.car = options.car;
  run.seed = options.seed;
  // With no time limit given, the run receives 0.
  run.seconds = options.seconds.value_or(0.0f);
  run.autopilot = options.autopilot;
  run.dataDir = options.dataDir;
  run.unlockAll = options.unlockAll;
  run.audioOut = options.audioOut;
  return run;
}

bool WriteReport(const std::string& path, const std::string& json) {
  std::ofstream out(path);
  out << json << '\n';
  // A path that cannot be opened puts the stream in a failed state, the write then does nothing,
  // and this returns false.
  return static_cast<bool>(out);
}

}  // namespace

int RunHarness(const LaunchOptions& options) {
  const StageRunOptions run = ToStageRun(options);
  if (const std::string invalid = StageRun::Validate(run); !invalid.empty()) {
    std::fprintf(stderr, "strada: %s\n", invalid.c_str());
    return 2;
  }
  RunError error;
  const std::optional<RunReport> report = StageRun::Run(run, error);
  if (!report) {
    std::fprintf(stderr, "strada: %s\n", error.message.c_str());
    return error.badInput ? 2 : 1;
  }
  const std::string json = report->ToJson().dump(2);
  if (options.report.empty()) {
    std::printf("%s\n", json.c_str());
    return 0;
  }
  if (!WriteReport(options.report, json)) {
    std::fprintf(stderr, "strada: cannot write the report to %s\n", options.report.c_str());
    return 1;
  }
  return 0;
}
