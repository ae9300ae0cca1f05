/*
 * Copies the launch options into a career run, plays it and turns the outcome into a JSON report
 * and an exit code.
 */
#include "CareerLauncher.h"

#include <cstdio>
#include <fstream>

#include "game/session/CareerRun.h"

int LaunchCareer(const LaunchOptions& options) {
  CareerRunOptions career;
  // Read without a test, so call this only when --career was given.
  career.runs = *options.career;
  career.seed = options.seed;
  career.dataDir = options.dataDir;
  if (!options.profile.empty()) career.profile = options.profile;
  RunError error;
  const std::optional<CareerResult> result = CareerRun::Run(career, error);
  if (!result) {
    std::fprintf(stderr, "strada: %s\n", error.message.c_str());
    // Bad input ends like a bad command line, with 2; other failures to start end with 1.
    return error.badInput ? 2 : 1;
  }
  nlohmann::json report = result->log.ToJson();
  if (!result->problem.empty()) report["problem"] = result->problem;
  const std::string json = report.dump(2);
  if (options.report.empty()) {
    std::printf("%s\n", json.c_str());
  } else if (!(std::ofstream(options.report) << json << '\n')) {
    std::fprintf(stderr, "strada: cannot write the career report to %s\n", options.report.c_str());
    return 1;
  }
  if (result->problem.empty()) return 0;
  std::fprintf(stderr, "strada: the career stopped after %zu runs: %s\n", result->log.runs.size(), result->problem.c_str());
  return 1;
}
