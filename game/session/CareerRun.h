#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/session/CareerLog.h"
#include "game/session/StageRun.h"

struct CareerRunOptions {
  int runs = 10;
  uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: a new player, in a temporary folder removed afterwards
  std::string profile = "full";   // how the autopilot drives the runs (AutopilotProfile::Named)
};

// What a career came to; `problem` is set when it stopped before its runs were played.
struct CareerResult {
  CareerLog log;
  std::string problem;
};

// A career: the game started as a player starts it (the start-up chain from "title") and
// played run after run through its menus by CareerDriver, the autopilot driving each run,
// headless, until the runs are played.
class CareerRun {
 public:
  CareerRun() = delete;
  // Without a result, `error` says why the game could not start.
  static std::optional<CareerResult> Run(const CareerRunOptions& options, RunError& error);
};
