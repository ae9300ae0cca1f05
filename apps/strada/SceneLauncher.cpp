#include "SceneLauncher.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "AppScenes.h"
#include "AppStore.h"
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
  if (options.headless) {
    std::printf("{\"frames\": %d, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f}\n", result.frames,
                result.simulatedSeconds, result.wallSeconds);
  }
  return 0;
}
