#include "game/session/StageRun.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Objects.h"
#include "engine/core/QuotedValue.h"
#include "engine/render/Renderer.h"
#include "engine/services/RedisGameServices.h"
#include "game/assets/LevelName.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/session/Autopilot.h"
#include "game/session/GameSession.h"
#include "game/session/RoadTally.h"
#include "game/session/RunNotices.h"
#include "game/session/SessionStart.h"

namespace {

constexpr double kResultSeconds = 1.1;  // real seconds after the end: the result is stored by then
constexpr double kLongestRun = 3600.0;  // game seconds; a harness run that never ends stops here

std::string Validate(const StageRunOptions& options) {
  if (!ParseLevelName(options.stage)) return "unknown stage " + engine::QuotedValue(options.stage) + " (stages: " + LevelNameList() + ")";
  if (options.seconds && *options.seconds <= 0.0) return "--seconds must be positive";
  if (options.frames && *options.frames <= 0) return "--frames must be positive";
  if (!options.screenshot.empty() && !options.window) return "--screenshot needs a window";
  std::string error;
  if (!options.services.empty() && !engine::RedisGameServices::ParseAddress(options.services, error)) {
    return "--services: " + error;
  }
  return {};
}

SessionConfig SessionOf(const StageRunOptions& options) {
  SessionConfig config;
  config.headless = !options.window;
  if (options.window) config.window = *options.window;
  config.seed = options.seed;
  config.dataDir = options.dataDir;
  config.car = options.car;
  config.autopilot = options.autopilot;
  config.unlockAll = options.unlockAll;
  config.services = options.services;
  config.audioOut = options.audioOut;
  config.presetWidth = options.presetWidth;
  config.quality = options.quality;
  return config;
}

// The session with the car settled and the stage started, or nothing and the reason.
std::unique_ptr<GameSession> StartSession(const StageRunOptions& options, RunError& error) {
  std::unique_ptr<GameSession> session = SessionStart::Open(SessionOf(options), error);
  if (!session) return nullptr;
  if (std::string problem = session->SettleCar(options.car); !problem.empty()) {
    error = {problem, options.car.has_value(), false};
    return nullptr;
  }
  if (std::string refused = session->StartStage(options.stage); !refused.empty()) {
    error = {refused, true, false};
    return nullptr;
  }
  return session;
}

const char* Ending(bool ended, engine::FrameLoopEnd loopEnd) {
  const GameManager* gm = GameManager::Instance;
  if (!ended || !gm) return loopEnd == engine::FrameLoopEnd::Frames ? "frames" : "seconds";
  if (gm->goal) return "goal";
  if (gm->timesUp) return "time";
  if (gm->killedByDestroyer) return "instant kill";
  return "crash";
}

RunReport Collect(const StageRunOptions& options, int car, bool ended) {
  RunReport report;
  report.stage = options.stage;
  report.car = car;
  report.seed = options.seed;
  if (const Strada_PlayerHandler* player = engine::FindObjectOfType<Strada_PlayerHandler>(true)) {
    report.score = player->score;
    report.distance = player->distance;
    report.nearMisses = player->nearMisses;
    report.policeNearMisses = player->nearMissedCops;
    report.boostSeconds = player->boostSecondsTotal;
    report.oppositeSideSeconds = player->opposideDirectionTotal;
  }
  if (const GameManager* gm = GameManager::Instance) {
    report.wrecks = gm->wrecks;
    report.wreckedPolice = gm->wreckedCops;
    report.longestBoost = gm->longestBoost;
    report.runTime = gm->getTimeScore();
    if (ended) report.bank = gm->bankedRun();
  }
  return report;
}

engine::FrameLoopOptions LoopOf(const StageRunOptions& options) {
  engine::FrameLoopOptions loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  if (options.stopAfterResult && !loop.seconds) loop.seconds = kLongestRun;
  loop.fixedFrames = !options.screenshot.empty();
  loop.measureFrameTimes = options.measureFrameTimes;
  return loop;
}

}  // namespace

std::optional<StageRunResult> StageRun::Run(const StageRunOptions& options, RunError& error) {
  error = {Validate(options), true, false};
  if (!error.message.empty()) return std::nullopt;
  // Assets are read when first used, which may be in any frame (a scene's Awake, a restart).
  try {
    return Play(options, error);
  } catch (const engine::AssetError& e) {
    error = {e.what(), false, false};
    return std::nullopt;
  }
}

std::optional<StageRunResult> StageRun::Play(const StageRunOptions& options, RunError& error) {
  const std::unique_ptr<GameSession> session = StartSession(options, error);
  if (!session) return std::nullopt;
  const int car = *session->ResolvedCar();

  engine::Engine& engine = session->engine();
  const RunNotices notices;
  const RoadTally tally;
  bool ended = false;
  double endedAt = 0.0;
  const auto died = Strada_PlayerHandler::OnPlayerDied.Subscribe([&](Strada_PlayerHandler*) {
    if (ended) return;
    ended = true;
    endedAt = engine.clock().unscaledTimeAsDouble();
  });
  engine::FrameLoopOptions loop = LoopOf(options);
  loop.stopWhen = [&] {
    if (options.afterFrame) options.afterFrame();
    return options.stopAfterResult && ended && engine.clock().unscaledTimeAsDouble() >= endedAt + kResultSeconds;
  };
  engine::Renderer& renderer = session->renderer();
  if (!options.screenshot.empty()) loop.beforeLastFrame = [&] { renderer.RequestScreenshot(options.screenshot); };
  engine::FrameLoopResult frames = engine::FrameLoop(engine, std::move(loop)).Run();
  Strada_PlayerHandler::OnPlayerDied.Unsubscribe(died);

  if (!options.screenshot.empty() && !renderer.screenshotWritten()) {
    error = {"no screenshot written to " + options.screenshot.string(), false, false};
    return std::nullopt;
  }
  StageRunResult result;
  result.report = Collect(options, car, ended);
  result.report.ended = Ending(ended, frames.end);
  notices.CopyInto(result.report);
  tally.CopyInto(result.report);
  result.report.frames = frames.frames;
  result.report.simulatedSeconds = frames.simulatedSeconds;
  result.report.wallSeconds = frames.wallSeconds;
  result.frameTimes = std::move(frames.frameTimes);
  result.saveProblem = session->SaveProgress();
  if (const Autopilot* autopilot = engine::FindObjectOfType<Autopilot>(true)) result.autopilotWallSeconds = autopilot->wallSeconds();
  return result;
}
