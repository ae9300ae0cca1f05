/*
 * Plays a recorded run again and judges whether it went the same way. The file is checked against
 * this build and its assets before anything runs; then StageRun plays it, the report is delivered,
 * and a finished tape has its report compared with the recorded one. If no window opens and no
 * screenshot was asked for, the whole sequence starts over headless, reading the file afresh.
 */
#include "ReplayLauncher.h"

#include <cstdio>
#include <optional>

#include "ExitCode.h"
#include "StageLauncher.h"
#include "engine/core/Resources.h"
#include "game/session/AssetFingerprint.h"
#include "game/session/BuildIdentity.h"
#include "game/session/ReplayFile.h"
#include "game/session/StageRun.h"

namespace {

// The run keeps a pointer to `replay`, so the ReplayFile must outlive it; LaunchReplay reads the
// tape's state afterwards.
StageRunOptions RunOf(const LaunchOptions& options, ReplayFile& replay) {
  StageRunOptions run;
  run.replay = &replay;
  if (!options.headless) {
    engine::WindowConfig window;
    window.headless = false;
    run.window = window;
  }
  run.screenshot = options.screenshot;
  return run;
}

// What differs first between the recorded report and the replayed one.
std::string FirstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed) {
  // Only recorded keys are walked, so a field that exists just in the new report ends in the
  // general answer below.
  for (const auto& [key, value] : recorded.items()) {
    if (!replayed.contains(key) || replayed[key] != value) return key;
  }
  return "the report's fields";
}

}  // namespace

int LaunchReplay(const LaunchOptions& options) {
  std::string refused;
  std::optional<ReplayFile> replay =
      ReplayFile::Read(options.replay, BuildIdentity::Text(), AssetFingerprint::Of(engine::Resources::DefaultAssetDir()), refused);
  if (!replay) {
    std::fprintf(stderr, "strada: %s\n", refused.c_str());
    return ExitCode::kReplayRefused;
  }
  RunError error;
  const std::optional<StageRunResult> result = StageRun::Run(RunOf(options, *replay), error);
  if (!result && error.noWindow && options.screenshot.empty()) return LaunchHeadlessReplay(options, "no window (" + error.message + ")");
  if (!result) {
    std::fprintf(stderr, "strada: %s\n", error.message.c_str());
    return error.badInput ? 2 : 1;
  }
  // Delivered before the comparison, so a run that diverges still leaves its report to look at.
  if (const int code = DeliverReport(options, result->report); code != 0) return code;
  // A watcher may close the window early; a replay played to its end must match.
  if (!replay->tape.finished()) return 0;
  // Fields outside the deterministic part cannot cause a mismatch.
  const nlohmann::json replayed = result->report.DeterministicPart();
  if (replayed == replay->report) return 0;
  std::fprintf(stderr, "strada: the replay of %s went otherwise than its recording (first in %s)\n", options.replay.c_str(),
               FirstDifference(replay->report, replayed).c_str());
  return 1;
}

int LaunchHeadlessReplay(LaunchOptions options, const std::string& reason) {
  std::fprintf(stderr, "strada: %s: playing the replay headless\n", reason.c_str());
  options.headless = true;
  return LaunchReplay(options);
}
