#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/session/RunReport.h"

// One headless run of a stage, from the play scene's spawn to the end of the run (or the
// time limit), as the run harness and the tests drive it.
struct StageRunOptions {
  std::string stage = "MotorBay";
  std::optional<int> car;         // unset: the stored choice
  uint64_t seed = 1;
  float seconds = 0.0f;           // > 0: stop after this much game time
  bool autopilot = false;
  std::filesystem::path dataDir;  // empty: the default data directory
  bool unlockAll = false;         // any stage plays; nothing is saved
  std::filesystem::path audioOut; // non-empty: the run's mixed sound is written here as WAV
};

// Why a run could not start: bad options (badInput), or a data directory that cannot be used.
struct RunError {
  std::string message;  // one line
  bool badInput = false;
};

class StageRun {
 public:
  StageRun() = delete;
  // Empty when the options name a stage and a car that exist; otherwise a one-line reason.
  static std::string Validate(const StageRunOptions& options);
  // Runs the stage; without a report, `error` says why it could not start.
  static std::optional<RunReport> Run(const StageRunOptions& options, RunError& error);
};
