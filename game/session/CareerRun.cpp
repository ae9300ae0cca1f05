/*
 * Plays a whole career headless in one call: it settles the data directory and the autopilot
 * profile, opens a session, loads the start-up scene and lets the frame loop run until
 * CareerDriver asks it to stop. What fails before the loop goes to `error` and gives no result.
 * What cuts the career short later is told in the result's `problem`, beside the log the driver
 * was given to fill.
 */
#include "game/session/CareerRun.h"

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "game/progression/SceneNames.h"
#include "game/session/CareerDriver.h"
#include "game/session/GameSession.h"
#include "game/session/ScratchDirectory.h"
#include "game/session/SessionStart.h"

std::optional<CareerResult> CareerRun::Run(const CareerRunOptions& options, RunError& error) {
  // Declared before the session and so destroyed after it: the session's store keeps its folder
  // until it has shut down.
  std::optional<ScratchDirectory> scratch;
  if (options.dataDir.empty()) scratch.emplace("career");
  SessionConfig config;
  config.headless = true;
  config.seed = options.seed;
  config.dataDir = scratch ? scratch->path() : options.dataDir;
  config.autopilot = true;
  const std::optional<AutopilotProfile> profile = AutopilotProfile::Named(options.profile);
  if (!profile) {
    error = {"unknown autopilot profile '" + options.profile + "' (profiles: " + AutopilotProfile::Names() + ")", true, false};
    return std::nullopt;
  }
  config.profile = *profile;
  config.managersAtStart = false;
  // Passed on empty, the path would open the default data directory, where the player's own
  // progress is.
  if (config.dataDir.empty()) {
    error = {"no temporary directory for the career's new player", false, false};
    return std::nullopt;
  }
  const std::unique_ptr<GameSession> session = SessionStart::Open(config, error);
  if (!session) return std::nullopt;
  if (std::string refused = session->OpenScene(SceneNames::kStartUp); !refused.empty()) {
    error = {refused, false, false};
    return std::nullopt;
  }
  CareerResult result;
  result.log.seed = options.seed;
  result.log.profile = profile->name;
  CareerDriver driver(session->engine(), session->input(), options.runs, result.log);
  engine::FrameLoopOptions loop;
  loop.stopWhen = [&driver] { return driver.AfterFrame(); };
  const engine::FrameLoopResult frames = engine::FrameLoop(session->engine(), std::move(loop)).Run();
  result.log.wallSeconds = frames.wallSeconds;
  result.problem = driver.problem();
  // The loop can also end without the driver asking for it, which leaves the driver neither done
  // nor with a problem of its own.
  if (result.problem.empty() && !driver.done()) result.problem = "the game quit before the career's runs were played";
  return result;
}
