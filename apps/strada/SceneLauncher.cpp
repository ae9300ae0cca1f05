#include "SceneLauncher.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "AppScenes.h"
#include "AppStore.h"
#include "ErrorLine.h"
#include "ExitCode.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/utils/StradaIdentity.h"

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

}  // namespace

int LaunchScene(const LaunchOptions& options) {
  const auto store = OpenStore(options);
  if (!store) return ExitCode::kFailed;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  try {
    engine::WindowConfig windowConfig;
    windowConfig.title = StradaIdentity().name;
    windowConfig.headless = options.headless;
    window = std::make_unique<engine::Window>(windowConfig);
    renderer = engine::Renderer::Create(*window);
  } catch (const std::runtime_error& e) {
    PrintErrorLine("--scene " + options.scene + " needs a window: " + e.what());
    return ExitCode::kFailed;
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
  if (!LoadStartScene(engine, options.scene)) return ExitCode::kUsage;

  const engine::FrameLoopResult result = engine::FrameLoop(engine, LoopOf(options, *renderer)).Run();
  engine.Shutdown();
  if (!options.screenshot.empty() && !renderer->screenshotWritten()) {
    PrintErrorLine("no screenshot written to " + options.screenshot);
    return ExitCode::kFailed;
  }
  if (options.headless) {
    std::printf("{\"frames\": %d, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f}\n", result.frames,
                result.simulatedSeconds, result.wallSeconds);
  }
  return ExitCode::kDone;
}
