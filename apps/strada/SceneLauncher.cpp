/*
 * Opens a scene by one of two routes. The engine's own scenes get their store, window, renderer,
 * input and UI built here and are driven by FrameLoop; other names go to SceneRun, and Finish
 * turns its result or RunError into output and an exit code. LaunchGame takes the second route
 * with the start-up scene, and hands over to the headless autopilot when no window opens and
 * nothing asked for depends on one.
 */
#include "SceneLauncher.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>
#include <memory>
#include <stdexcept>

#include "AppScenes.h"
#include "AppStore.h"
#include "ErrorLine.h"
#include "ExitCode.h"
#include "StageLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/utils/StradaIdentity.h"
#include "game/progression/SceneNames.h"
#include "game/session/SceneRun.h"

namespace {

engine::FrameLoopOptions LoopOf(const LaunchOptions& options, engine::Renderer& renderer) {
  engine::FrameLoopOptions loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  if (!options.screenshot.empty()) {
    loop.fixedFrames = true;
    // The path is copied into the callback but the renderer is held by reference, so the renderer
    // must outlive the loop.
    loop.beforeLastFrame = [&renderer, path = options.screenshot] { renderer.RequestScreenshot(path); };
  }
  return loop;
}

void PrintCounts(const engine::FrameLoopResult& result) {
  std::printf("{\"frames\": %d, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f}\n", result.frames,
              result.simulatedSeconds, result.wallSeconds);
}

std::optional<SceneRunResult> RunGameScene(const LaunchOptions& options, const std::string& scene, RunError& error) {
  SceneRunOptions run;
  run.scene = scene;
  run.seed = options.seed;
  run.frames = options.frames;
  run.seconds = options.seconds;
  run.dataDir = options.dataDir;
  run.unlockAll = options.unlockAll;
  // A headless run leaves the window, preset width and quality unset, so --resolution and
  // --quality have no effect on it. In a window, presetWidth is set only for an explicit
  // resolution; otherwise the run's own default stands.
  if (!options.headless) {
    engine::WindowConfig window;
    window.headless = false;
    if (options.resolution) {
      window.width = options.resolution->width;
      window.height = options.resolution->height;
      run.presetWidth = options.resolution->width;
    }
    run.window = window;
    run.quality = options.quality;
  }
  run.screenshot = options.screenshot;
  return SceneRun::Run(run, error);
}

// Either `result` is set or `error` says why not. A save problem comes with a result: headless
// counts are still printed, but the exit code is a failure.
int Finish(const LaunchOptions& options, const std::string& scene, const std::optional<SceneRunResult>& result,
           const RunError& error) {
  if (result) {
    if (options.headless) PrintCounts(result->frames);
    if (result->saveProblem.empty()) return ExitCode::kDone;
    PrintErrorLine(result->saveProblem);
    return ExitCode::kFailed;
  }
  std::string message = error.message;
  // An unknown name: the engine's own scenes are there too.
  if (error.badInput && message.rfind("unknown scene", 0) == 0) message.insert(message.size() - 1, ", " + EngineSceneNames());
  // Done after the test above, which this prefix would defeat.
  if (error.noWindow) message = "--scene " + scene + " needs a window: " + message;
  PrintErrorLine(message);
  return error.badInput ? ExitCode::kUsage : ExitCode::kFailed;
}

int LaunchEngineScene(const LaunchOptions& options) {
  const auto store = OpenStore(options);
  if (!store) return ExitCode::kFailed;
  // Declared outside the try block to live on after it, and in this order because the renderer is
  // built on the window: destruction runs in reverse, so the renderer goes first.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  try {
    engine::WindowConfig windowConfig;
    windowConfig.title = StradaIdentity().name;
    windowConfig.headless = options.headless;
    if (options.resolution) {
      windowConfig.width = options.resolution->width;
      windowConfig.height = options.resolution->height;
    }
    if (options.quality) windowConfig.quality = *options.quality;
    window = std::make_unique<engine::Window>(windowConfig);
    renderer = engine::Renderer::Create(*window);
  } catch (const std::runtime_error& e) {
    PrintErrorLine("--scene " + options.scene + " needs a window: " + e.what());
    return ExitCode::kFailed;
  }
  engine::Input input(engine::InputConfig{options.headless, DataDirOf(options)});
  engine::Window& screen = *window;
  // Input owns the SDL events and passes them on. Both callbacks refer to the window, which is
  // declared earlier and so outlives the input.
  input.windowEvent.Subscribe([&screen](const SDL_Event& e) { screen.HandleEvent(e); });
  input.fullscreenToggleRequested.Subscribe([&screen] { screen.ToggleFullscreen(); });
  engine::UiSystem ui;

  // Systems outlive the engine, whose shutdown still talks to them. The UI comes after the
  // input so it reads this frame's state.
  engine::EngineConfig config;
  config.headless = options.headless;
  config.seed = options.seed;
  engine::Engine engine(config);
  engine.AddSystem(input);
  engine.AddSystem(ui);
  engine.AddSystem(*renderer);
  engine.AddSystem(*store);
  renderer->AddOverlay(ui);
  RegisterScenes(engine);
  if (!LoadStartScene(engine, options.scene)) return ExitCode::kUsage;

  const engine::FrameLoopResult result = engine::FrameLoop(engine, LoopOf(options, *renderer)).Run();
  engine.Shutdown();
  // Requesting a screenshot does not prove it was written; the renderer's flag does, once the loop
  // is over.
  if (!options.screenshot.empty() && !renderer->screenshotWritten()) {
    PrintErrorLine("no screenshot written to " + options.screenshot);
    return ExitCode::kFailed;
  }
  if (options.headless) PrintCounts(result);
  return ExitCode::kDone;
}

}  // namespace

int LaunchScene(const LaunchOptions& options) {
  // Engine names are tested first, so one of them would win over a game scene of the same name.
  if (IsEngineScene(options.scene)) return LaunchEngineScene(options);
  RunError error;
  const auto result = RunGameScene(options, options.scene, error);
  return Finish(options, options.scene, result, error);
}

// The scene is fixed to the start-up one, and options.scene is not read on this path.
int LaunchGame(const LaunchOptions& options) {
  RunError error;
  const auto result = RunGameScene(options, SceneNames::kStartUp, error);
  if (!result && error.noWindow) {
    // A window that cannot open leaves nobody to play: the autopilot drives headless, unless
    // what was asked for only a window can give.
    const std::string windowOnly = options.WindowOnlyOption();
    if (windowOnly.empty()) return LaunchHeadlessAutopilot(options, "no window (" + error.message + ")");
    PrintErrorLine(windowOnly + " needs a window: " + error.message);
    return ExitCode::kFailed;
  }
  return Finish(options, SceneNames::kStartUp, result, error);
}
