#include "game/session/StageRun.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "game/session/GameSession.h"
#include "game/session/RoadTally.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/assets/LevelName.h"

namespace {

constexpr double kResultSeconds = 1.1;    // real seconds after the end: the result is stored by then
constexpr double kLongestRun = 3600.0;    // game seconds; a run that never ends stops here

const char* Ending(const GameManager* gm, bool ended) {
  if (!ended || !gm) return "seconds";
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
  const GameManager* gm = GameManager::Instance;
  report.ended = Ending(gm, ended);
  if (const Strada_PlayerHandler* player = engine::FindObjectOfType<Strada_PlayerHandler>(true)) {
    report.score = player->score;
    report.distance = player->distance;
    report.nearMisses = player->nearMisses;
    report.policeNearMisses = player->nearMissedCops;
    report.boostSeconds = player->boostSecondsTotal;
    report.oppositeSideSeconds = player->opposideDirectionTotal;
  }
  if (gm) {
    report.wrecks = gm->wrecks;
    report.wreckedPolice = gm->wreckedCops;
    report.longestBoost = gm->longestBoost;
    report.runTime = gm->getTimeScore();
  }
  return report;
}

}  // namespace

std::string StageRun::Validate(const StageRunOptions& options) {
  if (!ParseLevelName(options.stage)) return "unknown stage '" + options.stage + "' (stages: " + LevelNameList() + ")";
  if (options.seconds < 0.0f) return "--seconds must be positive";
  return {};
}

std::optional<RunReport> StageRun::Run(const StageRunOptions& options, RunError& error) {
  error = {Validate(options), true};
  if (!error.message.empty()) return std::nullopt;
  SessionConfig config;
  config.headless = true;
  config.seed = options.seed;
  config.dataDir = options.dataDir;
  config.car = options.car;
  config.autopilot = options.autopilot;
  config.unlockAll = options.unlockAll;
  GameSession session(config);
  if (!session.error().empty()) {
    error = {session.error(), false};
    return std::nullopt;
  }
  if (std::string problem = session.SettleCar(options.car); !problem.empty()) {
    error = {problem, options.car.has_value()};
    return std::nullopt;
  }
  const int car = *session.ResolvedCar();
  if (std::string refused = session.StartStage(options.stage); !refused.empty()) {
    error = {refused, true};
    return std::nullopt;
  }

  engine::Engine& engine = session.engine();
  bool ended = false;
  double endedAt = 0.0;
  const auto died = Strada_PlayerHandler::OnPlayerDied.Subscribe([&](Strada_PlayerHandler*) {
    if (ended) return;
    ended = true;
    endedAt = engine.clock().unscaledTimeAsDouble();
  });
  const double start = engine.clock().timeAsDouble();
  const double startReal = engine.clock().unscaledTimeAsDouble();
  const auto wallStart = std::chrono::steady_clock::now();
  const RoadTally tally;
  int frames = 0;
  while (!engine.quitRequested()) {
    engine.Frame();
    ++frames;
    const double elapsed = engine.clock().timeAsDouble() - start;
    if (ended && engine.clock().unscaledTimeAsDouble() >= endedAt + kResultSeconds) break;
    if (!ended && options.seconds > 0.0f && elapsed >= options.seconds) break;
    if (elapsed >= kLongestRun) break;
  }
  Strada_PlayerHandler::OnPlayerDied.Unsubscribe(died);
  RunReport report = Collect(options, car, ended);
  tally.Fill(report);
  report.frames = frames;
  report.simulatedSeconds = engine.clock().unscaledTimeAsDouble() - startReal;
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return report;
}
