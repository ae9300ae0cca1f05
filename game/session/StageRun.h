#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/FrameTimes.h"
#include "engine/render/Window.h"
#include "game/session/RunReport.h"

class ReplayFile;

// One run of a stage from the play scene's spawn, in any mode: the headless run harness and
// the tests, the game in a window, benchmarks and screenshots. All go through the engine's one
// frame loop.
struct StageRunOptions {
  std::string stage = "MotorBay";
  std::optional<int> car;         // unset: the stored choice
  uint64_t seed = 1;
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time (whichever comes first)
  bool autopilot = false;
  std::string profile = "full";   // how the autopilot drives (AutopilotProfile::Named)
  std::filesystem::path dataDir;  // empty: the default data directory
  bool unlockAll = false;         // any stage plays; nothing is saved
  std::string services;           // game services: empty for the local ones, "redis://HOST:PORT"
  std::optional<engine::WindowConfig> window;  // unset: headless
  // Windowed: the resolution preset of this width and the quality level, over the stored and
  // first-start ones (SessionConfig::presetWidth).
  std::optional<int> presetWidth;
  std::optional<engine::QualityLevel> quality;
  std::filesystem::path screenshot;  // windowed: the last frame as a PNG; frames are then fixed
  bool measureFrameTimes = false;
  // Stop one real second after the run's result is stored (the harness, benchmarks); a
  // player's game goes on to the next run instead.
  bool stopAfterResult = true;
  std::filesystem::path audioOut;  // headless: the run's mixed sound is written here as WAV
  // Runs after every frame (benchmarks look at the running game through it).
  std::function<void()> afterFrame;
  std::filesystem::path record;    // the run is recorded to this replay file
  // Plays this recording again, on a data directory of its own that is removed afterwards:
  // its stage, car, seed, limits and store, and its input in place of the devices' and the
  // autopilot's. Of the options above only the window and the screenshot then count. Not owned.
  ReplayFile* replay = nullptr;
};

// Why a run could not start or finish.
struct RunError {
  std::string message;  // one line
  bool badInput = false;  // an unknown stage or car, a stage not owned, a bad limit
  bool noWindow = false;  // no window or GL context could be had
};

struct StageRunResult {
  RunReport report;
  engine::FrameTimes frameTimes;  // empty unless measured
  double autopilotWallSeconds = 0.0;  // wall time the autopilot spent deciding, when it drove
  // Set when the run's progress could not be saved (one line: where and why); the run itself
  // happened and its report stands.
  std::string saveProblem;
  std::string stoppedBy;          // what ended the frames: "frames", "seconds", "caller" or "quit"
};

class StageRun {
 public:
  StageRun() = delete;
  // Runs the stage; without a result, `error` says why. A screenshot asked for and not
  // written is an error.
  static std::optional<StageRunResult> Run(const StageRunOptions& options, RunError& error);
};
