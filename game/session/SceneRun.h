#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/render/Window.h"
#include "game/session/StageRun.h"

// The game opened on one of its scenes through the engine's one frame loop: "title" starts
// the whole start-up chain (the game as a player launches it); any other scene opens directly
// with the managers made at once (screens to look at, shoot or test).
struct SceneRunOptions {
  std::string scene = "title";
  uint64_t seed = 1;
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time (whichever comes first)
  std::filesystem::path dataDir;  // empty: the default data directory
  bool unlockAll = false;         // any stage plays; nothing is saved
  std::optional<engine::WindowConfig> window;  // unset: headless
  // Windowed: the resolution preset of this width and the quality level, chosen over the stored
  // ones (SessionConfig::presetWidth).
  std::optional<int> presetWidth;
  std::optional<engine::QualityLevel> quality;
  std::filesystem::path screenshot;  // windowed: the last frame as a PNG; frames are then fixed
};

struct SceneRunResult {
  engine::FrameLoopResult frames;
  // Set when progress could not be saved by the end (one line: where and why).
  std::string saveProblem;
};

class SceneRun {
 public:
  SceneRun() = delete;
  // Runs until a limit or the player quits; without a result, `error` says why (an unknown
  // scene is bad input and names the scenes there are; a broken asset, read in whichever
  // frame first needs it, ends the run).
  static std::optional<SceneRunResult> Run(const SceneRunOptions& options, RunError& error);

 private:
  static std::optional<SceneRunResult> Play(const SceneRunOptions& options, RunError& error);
};
