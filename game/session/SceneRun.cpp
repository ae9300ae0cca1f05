/*
 * Opens a session for one scene, runs its frame loop to the end, and returns the frame count and
 * any save problem. Run guards the whole path: it rejects a screenshot without a window first and
 * turns asset errors into a RunError. Play owns the session and does the steps in order.
 */
#include "game/session/SceneRun.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/render/Renderer.h"
#include "game/progression/SceneNames.h"
#include "game/session/GameSession.h"
#include "game/session/SessionStart.h"

namespace {

SessionConfig SessionOf(const SceneRunOptions& options) {
  SessionConfig config;
  config.headless = !options.window;
  if (options.window) config.window = *options.window;
  config.seed = options.seed;
  config.dataDir = options.dataDir;
  config.unlockAll = options.unlockAll;
  // The start-up scene is the one scene that does not ask for the managers at the start.
  config.managersAtStart = options.scene != SceneNames::kStartUp;
  config.presetWidth = options.presetWidth;
  config.quality = options.quality;
  return config;
}

std::unique_ptr<GameSession> OpenSession(const SceneRunOptions& options, RunError& error) {
  std::unique_ptr<GameSession> session = SessionStart::Open(SessionOf(options), error);
  if (!session) return nullptr;
  // A non-empty string is the reason for refusal; returning null then destroys the session just
  // opened.
  if (std::string refused = session->OpenScene(options.scene); !refused.empty()) {
    error = {refused, true, false};
    return nullptr;
  }
  return session;
}

}  // namespace

std::optional<SceneRunResult> SceneRun::Run(const SceneRunOptions& options, RunError& error) {
  error = {};
  if (!options.screenshot.empty() && !options.window) {
    error = {"--screenshot needs a window", true, false};
    return std::nullopt;
  }
  try {
    return Play(options, error);
  } catch (const engine::AssetError& e) {
    error = {e.what(), false, false};
    return std::nullopt;
  }
}

std::optional<SceneRunResult> SceneRun::Play(const SceneRunOptions& options, RunError& error) {
  const std::unique_ptr<GameSession> session = OpenSession(options, error);
  if (!session) return std::nullopt;
  engine::FrameLoopOptions loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  loop.fixedFrames = !options.screenshot.empty();
  engine::Renderer& renderer = session->renderer();
  // The lambda holds references to the renderer and options, both of which outlive the loop run
  // below.
  if (!options.screenshot.empty()) loop.beforeLastFrame = [&] { renderer.RequestScreenshot(options.screenshot); };
  SceneRunResult result;
  result.frames = engine::FrameLoop(session->engine(), std::move(loop)).Run();
  // The request alone proves nothing, so the outcome is checked after the loop; a failure here
  // returns before progress is saved.
  if (!options.screenshot.empty() && !renderer.screenshotWritten()) {
    error = {"no screenshot written to " + options.screenshot.string(), false, false};
    return std::nullopt;
  }
  result.saveProblem = session->SaveProgress();
  return result;
}
