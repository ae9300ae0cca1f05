#include "SceneLauncher.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>
#include <memory>
#include <stdexcept>

#include "AppScenes.h"
#include "AppStore.h"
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
    loop.beforeLastFrame = [&renderer, path = options.screenshot] { renderer.RequestScreenshot(path); };
  }
  return loop;
}

void PrintCounts(const engine::FrameLoopResult& result) {
  std::printf("{\"frames\": %d, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f}\n", result.frames,
              result.simulatedSeconds, result.wallSeconds);
}

std::optional<engine::FrameLoopResult> RunGameScene(const LaunchOptions& options, const std::string& scene, RunError& error) {
  SceneRunOptions run;
  run.scene = scene;
  run.seed = options.seed;
  run.frames = options.frames;
  run.seconds = options.seconds;
  run.dataDir = options.dataDir;
  run.unlockAll = options.unlockAll;
  if (!options.headless) {
    engine::WindowConfig window;
    window.headless = false;
    run.window = window;
  }
  run.screenshot = options.screenshot;
  return SceneRun::Run(run, error);
}

int Finish(const LaunchOptions& options, const std::string& scene, const std::optional<engine::FrameLoopResult>& result,
           const RunError& error) {
  if (result) {
    if (options.headless) PrintCounts(*result);
    return 0;
  }
  std::string message = error.message;
  // An unknown name: the engine's own scenes are there too.
  if (error.badInput && message.rfind("unknown scene", 0) == 0) message.insert(message.size() - 1, ", " + EngineSceneNames());
  if (error.noWindow) message = "--scene " + scene + " needs a window: " + message;
  std::fprintf(stderr, "strada: %s\n", message.c_str());
  return error.badInput ? 2 : 1;
}

int LaunchEngineScene(const LaunchOptions& options) {
  const auto store = OpenStore(options);
  if (!store) return 2;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  try {
    engine::WindowConfig windowConfig;
    windowConfig.title = StradaIdentity().name;
    windowConfig.headless = options.headless;
    window = std::make_unique<engine::Window>(windowConfig);
    renderer = engine::Renderer::Create(*window);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "strada: --scene %s needs a window: %s\n", options.scene.c_str(), e.what());
    return 1;
  }
  engine::Input input(engine::InputConfig{options.headless, DataDirOf(options)});
  engine::Window& screen = *window;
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
  if (!LoadStartScene(engine, options.scene)) return 2;

  const engine::FrameLoopResult result = engine::FrameLoop(engine, LoopOf(options, *renderer)).Run();
  engine.Shutdown();
  if (!options.screenshot.empty() && !renderer->screenshotWritten()) {
    std::fprintf(stderr, "strada: no screenshot written to %s\n", options.screenshot.c_str());
    return 1;
  }
  if (options.headless) PrintCounts(result);
  return 0;
}

}  // namespace

int LaunchScene(const LaunchOptions& options) {
  if (IsEngineScene(options.scene)) return LaunchEngineScene(options);
  RunError error;
  const auto result = RunGameScene(options, options.scene, error);
  return Finish(options, options.scene, result, error);
}

int LaunchGame(const LaunchOptions& options) {
  RunError error;
  const auto result = RunGameScene(options, SceneNames::kStartUp, error);
  if (!result && error.noWindow) {
    // A window that cannot open leaves nobody to play: the autopilot drives headless, unless
    // what was asked for only a window can give.
    const std::string windowOnly = options.WindowOnlyOption();
    if (windowOnly.empty()) return LaunchHeadlessAutopilot(options, "no window (" + error.message + ")");
    std::fprintf(stderr, "strada: %s needs a window: %s\n", windowOnly.c_str(), error.message.c_str());
    return 1;
  }
  return Finish(options, SceneNames::kStartUp, result, error);
}
