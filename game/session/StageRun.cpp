/*
 * Takes a stage run from options to report: the options are checked, a session is opened with its
 * car and stage, the frame loop runs, and the report is gathered from the live scene. One
 * ReplayTape pointer ties recording and replaying together: it is null for a plain run, a fresh
 * tape when recording, and the file's own tape when replaying. The session has to stay open until
 * the report is collected and the replay file written, because both read from it. Failures come
 * back as a RunError, including an AssetError thrown from any frame.
 */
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
#include "game/session/AssetFingerprint.h"
#include "game/session/Autopilot.h"
#include "game/session/BuildIdentity.h"
#include "game/session/GameSession.h"
#include "game/session/ReplayFile.h"
#include "game/session/RoadTally.h"
#include "game/session/RunNotices.h"
#include "game/session/ScratchDirectory.h"
#include "game/session/SessionStart.h"

namespace {

constexpr double kResultSeconds = 1.1;  // real seconds after the end: the result is stored by then
constexpr double kLongestRun = 3600.0;  // game seconds; a harness run that never ends stops here

// Returns the first problem found, or an empty string when the options hold together. It runs
// before any session or directory is made. Limits of zero are refused as well as negative ones.
std::string Validate(const StageRunOptions& options) {
  if (!ParseLevelName(options.stage)) return "unknown stage " + engine::QuotedValue(options.stage) + " (stages: " + LevelNameList() + ")";
  if (options.seconds && *options.seconds <= 0.0) return "--seconds must be positive";
  if (options.frames && *options.frames <= 0) return "--frames must be positive";
  if (!options.screenshot.empty() && !options.window) return "--screenshot needs a window";
  if (!options.record.empty() && options.replay) return "--record and --replay cannot go together";
  if (!AutopilotProfile::Named(options.profile)) {
    return "unknown autopilot profile " + engine::QuotedValue(options.profile) + " (profiles: " + AutopilotProfile::Names() + ")";
  }
  // A shared board's answers (ranks, rank-up coins) come from outside the run.
  if (!options.record.empty() && !options.services.empty()) return "--record records on the local game services; drop --services";
  // Only the form of the address is checked here and the parsed link is dropped;
  // SessionServices::Open parses it again when it connects the providers.
  std::string error;
  if (!options.services.empty() && !engine::RedisGameServices::ParseAddress(options.services, error)) {
    return "--services: " + error;
  }
  return {};
}

// A replay plays the recorded options; only how it is shown is the caller's.
StageRunOptions Replaying(const StageRunOptions& options) {
  // Options not copied below keep their defaults, so a replay has the autopilot off, the local
  // game services and the "full" profile, whatever the caller asked for.
  const ReplayFile::Setup& setup = options.replay->setup;
  StageRunOptions replay;
  replay.stage = setup.stage;
  replay.car = setup.car;
  replay.seed = setup.seed;
  replay.frames = setup.frames;
  replay.seconds = setup.seconds;
  replay.unlockAll = setup.unlockAll;
  replay.stopAfterResult = setup.stopAfterResult;
  replay.window = options.window;
  replay.screenshot = options.screenshot;
  replay.measureFrameTimes = options.measureFrameTimes;
  replay.presetWidth = options.presetWidth;
  replay.quality = options.quality;
  // Carried over only so that Validate can refuse recording and replaying together.
  replay.record = options.record;
  replay.replay = options.replay;
  return replay;
}

SessionConfig SessionOf(const StageRunOptions& options) {
  SessionConfig config;
  config.headless = !options.window;
  if (options.window) config.window = *options.window;
  config.seed = options.seed;
  config.dataDir = options.dataDir;
  config.car = options.car;
  config.autopilot = options.autopilot;
  // The dereference relies on Validate having refused unknown profile names.
  config.profile = *AutopilotProfile::Named(options.profile);
  config.unlockAll = options.unlockAll;
  config.services = options.services;
  config.audioOut = options.audioOut;
  config.presetWidth = options.presetWidth;
  config.quality = options.quality;
  if (options.replay && !options.window) {
    // Pointer positions are on the screen the recording had.
    config.window.width = options.replay->setup.screenWidth;
    config.window.height = options.replay->setup.screenHeight;
  }
  return config;
}

// The session with the car settled and the stage started, or nothing and the reason.
std::unique_ptr<GameSession> StartSession(const StageRunOptions& options, ReplayTape* tape, RunError& error) {
  SessionConfig config = SessionOf(options);
  config.tape = tape;
  std::unique_ptr<GameSession> session = SessionStart::Open(config, error);
  if (!session) return nullptr;
  // The car is settled before the stage starts. A problem counts as bad input only when the caller
  // named a car; a stored choice that fails is not the caller's mistake.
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

// The flags are tested in order of precedence: a run with both goal and timesUp set reads "goal".
// "crash" is what remains when the run ended and no flag explains it.
const char* Ending(bool ended, engine::FrameLoopEnd loopEnd) {
  const GameManager* gm = GameManager::Instance;
  if (!ended || !gm) return loopEnd == engine::FrameLoopEnd::Frames ? "frames" : "seconds";
  if (gm->goal) return "goal";
  if (gm->timesUp) return "time";
  if (gm->killedByDestroyer) return "instant kill";
  return "crash";
}

// Reads the scene's objects after the loop, while the session still holds them. A missing player
// or run controller leaves its part of the report at the defaults, and the bank is filled only for
// a run that ended.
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

// A run that waits for its result gets the kLongestRun cap when no time limit was given. With 600
// frames and no seconds the loop has both limits, 600 frames and 3600 s; with 20 seconds asked
// for, 20 stands. When stopAfterResult is off, no cap is added.
engine::FrameLoopOptions LoopOf(const StageRunOptions& options) {
  engine::FrameLoopOptions loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  if (options.stopAfterResult && !loop.seconds) loop.seconds = kLongestRun;
  loop.fixedFrames = !options.screenshot.empty();
  loop.measureFrameTimes = options.measureFrameTimes;
  return loop;
}

const char* StopName(engine::FrameLoopEnd end) {
  switch (end) {
    case engine::FrameLoopEnd::Frames: return "frames";
    case engine::FrameLoopEnd::Seconds: return "seconds";
    case engine::FrameLoopEnd::Caller: return "caller";
    case engine::FrameLoopEnd::Quit: break;
  }
  return "quit";
}

// The inverse of StopName, found by comparing against its words so that they are spelt in one
// place. A word that matches none of the three gives Quit.
engine::FrameLoopEnd StopOf(const std::string& name) {
  for (engine::FrameLoopEnd end : {engine::FrameLoopEnd::Frames, engine::FrameLoopEnd::Seconds, engine::FrameLoopEnd::Caller}) {
    if (name == StopName(end)) return end;
  }
  return engine::FrameLoopEnd::Quit;
}

// Runs the frames of the run until its limits, its result, the player's quit or, replaying,
// the end of the tape; returns the report.
std::optional<StageRunResult> Play(GameSession& session, const StageRunOptions& options, int car, RunError& error) {
  engine::Engine& engine = session.engine();
  // The notices and the tally are made before the first frame and copied into the report after the
  // last, so they span the whole run.
  const RunNotices notices;
  const RoadTally tally;
  bool ended = false;
  double endedAt = 0.0;
  // Only the first death counts; a later one must not move endedAt. The clock is the unscaled one,
  // so the wait for the result does not stretch when game time slows.
  const auto died = Strada_PlayerHandler::OnPlayerDied.Subscribe([&](Strada_PlayerHandler*) {
    if (ended) return;
    ended = true;
    endedAt = engine.clock().unscaledTimeAsDouble();
  });
  engine::FrameLoopOptions loop = LoopOf(options);
  // afterFrame is called before the stop test, so it also sees the frame that ends the loop. A
  // death at 42.0 s stops the run at the first check from 43.1 s on.
  loop.stopWhen = [&] {
    if (options.afterFrame) options.afterFrame();
    return options.stopAfterResult && ended && engine.clock().unscaledTimeAsDouble() >= endedAt + kResultSeconds;
  };
  ReplayTape* tape = options.replay ? &options.replay->tape : nullptr;
  if (tape) {
    // The frames left on the tape are the last ones, so a screenshot lands on the last.
    loop.frames = tape->framesLeft();
    // Frame lengths come from the tape so that the steps match the recorded ones; the configured
    // frame time is passed along as the fallback.
    loop.nextFrameLength = [tape, fallback = engine.config().frameTime] { return tape->NextFrameLength(fallback); };
  }
  engine::Renderer& renderer = session.renderer();
  // The request has to be in place before the last frame is drawn, hence the hook rather than a
  // call after the loop.
  if (!options.screenshot.empty()) loop.beforeLastFrame = [&] { renderer.RequestScreenshot(options.screenshot); };
  engine::FrameLoopResult frames = engine::FrameLoop(engine, std::move(loop)).Run();
  Strada_PlayerHandler::OnPlayerDied.Unsubscribe(died);
  // The recording stopped where its tape ends, however that was.
  if (tape && tape->finished()) frames.end = StopOf(options.replay->stoppedBy);

  // Tested before the report is built, so a missing picture yields no result at all.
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
  result.saveProblem = session.SaveProgress();
  if (const Autopilot* autopilot = engine::FindObjectOfType<Autopilot>(true)) result.autopilotWallSeconds = autopilot->wallSeconds();
  result.stoppedBy = StopName(frames.end);
  return result;
}

// Needs the session still open for the asset directory and the drawable size, and empties the tape
// by moving it into the file. The report is reduced to its deterministic part before it is stored.
bool WriteReplay(const StageRunOptions& options, int car, GameSession& session, ReplayTape& tape, const StageRunResult& result,
                 RunError& error) {
  ReplayFile file;
  file.build = BuildIdentity::Text();
  file.assets = AssetFingerprint::Of(session.engine().resources().assetDir());
  // The car is the resolved one, since options.car may be unset and the stored choice can differ
  // when the replay is played. The drawable size comes back in SessionOf as the screen size of a
  // headless replay.
  file.setup = {options.stage, car, options.seed, options.unlockAll, options.frames, options.seconds, options.stopAfterResult,
                session.window().drawableWidth(), session.window().drawableHeight(), options.autopilot ? "autopilot " + options.profile : "player"};
  file.tape = std::move(tape);
  file.stoppedBy = result.stoppedBy;
  file.report = result.report.DeterministicPart();
  std::string problem;
  if (file.Write(options.record, problem)) return true;
  error = {problem, false, false};
  return false;
}

}  // namespace

std::optional<StageRunResult> StageRun::Run(const StageRunOptions& asked, RunError& error) {
  StageRunOptions options = asked.replay ? Replaying(asked) : asked;
  // The error is filled in advance as bad input; an empty message means that the options passed.
  error = {Validate(options), true, false};
  if (!error.message.empty()) return std::nullopt;
  // Declared outside the try block so that it outlives the session: the session closes its files
  // before the directory is removed.
  std::optional<ScratchDirectory> scratch;
  if (options.replay) {
    scratch.emplace("replay");
    if (scratch->path().empty()) {
      error = {"no temporary directory for the replay's data", false, false};
      return std::nullopt;
    }
    options.dataDir = scratch->path();
  }
  // Assets are read when first used, which may be in any frame (a scene's Awake, a restart).
  try {
    ReplayTape recording;
    // The recording tape is declared before the session, which holds a pointer to it, and so is
    // destroyed after it.
    ReplayTape* tape = options.replay ? &options.replay->tape : (options.record.empty() ? nullptr : &recording);
    const std::unique_ptr<GameSession> session = StartSession(options, tape, error);
    if (!session) return std::nullopt;
    // StartSession has settled the car by now, which this dereference counts on.
    const int car = *session->ResolvedCar();
    std::optional<StageRunResult> result = Play(*session, options, car, error);
    // A replay file that cannot be written turns a finished run into a failure, with the reason
    // set by WriteReplay.
    if (result && !options.record.empty() && !WriteReplay(options, car, *session, recording, *result, error)) return std::nullopt;
    return result;
  } catch (const engine::AssetError& e) {
    error = {e.what(), false, false};
    return std::nullopt;
  }
}
