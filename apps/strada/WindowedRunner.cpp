/*
 * Opens a scene in a window and steps it with its own frame loop. The store, window, renderer,
 * input and UI are built first and then registered with the engine; input forwards SDL events to
 * the window, and the UI is both a system and an overlay of the renderer. The loop ends on a quit
 * request or a limit, after which the engine is shut down and the screenshot checked.
 */
#include "WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "AppScenes.h"
#include "AppStore.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/utils/StradaIdentity.h"

namespace {

// A screenshot run with no length asked for still lets the scene settle a few frames.
constexpr int kScreenshotFrames = 3;
constexpr float kScreenshotFrameTime = 1.0f / 60.0f;

}  // namespace

int RunWindowed(const LaunchOptions& options) {
  const auto store = OpenStore(options);
  if (!store) return 2;
  // Declared outside the try block so they survive it, with the window first: the renderer is
  // created from it and is destroyed before it.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  try {
    engine::WindowConfig windowConfig;
    windowConfig.title = StradaIdentity().name;
    windowConfig.headless = false;
    window = std::make_unique<engine::Window>(windowConfig);
    renderer = engine::Renderer::Create(*window);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "strada: %s\n", e.what());
    return 1;
  }
  engine::InputConfig inputConfig;
  inputConfig.headless = false;
  inputConfig.dataDir = DataDirOf(options);
  engine::Input input(inputConfig);
  engine::Window& screen = *window;
  // The callbacks hold a reference to the window, so it has to outlive the input, which the
  // declaration order ensures.
  input.windowEvent.Subscribe([&screen](const SDL_Event& e) { screen.HandleEvent(e); });
  input.fullscreenToggleRequested.Subscribe([&screen] { screen.ToggleFullscreen(); });
  engine::UiSystem ui;

  // Systems outlive the engine, whose shutdown still talks to them. The UI comes after the
  // input so it reads this frame's state.
  engine::EngineConfig config;
  config.headless = false;
  config.seed = options.seed;
  engine::Engine engine(config);
  engine.AddSystem(input);
  engine.AddSystem(ui);
  engine.AddSystem(*renderer);
  engine.AddSystem(*store);
  renderer->AddOverlay(ui);
  RegisterScenes(engine);
  if (!LoadStartScene(engine, options.scene)) return 2;

  const bool wantsShot = !options.screenshot.empty();
  // An explicit --frames wins. A screenshot alone runs 3 frames, while a screenshot with --seconds
  // 2 gets 0, meaning no frame limit, so that the time decides.
  const int maxFrames = options.frames.value_or(wantsShot && !options.seconds ? kScreenshotFrames : 0);
  const float maxSeconds = options.seconds.value_or(0.0f);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frames = 0;
  while (!engine.quitRequested()) {
    if (maxFrames > 0 && frames >= maxFrames) break;
    if (maxSeconds > 0.0f && engine.clock().time() >= maxSeconds) break;
    // The request must come before the frame it captures, so the last frame is predicted: with a
    // limit of 3 it is the one that starts when `frames` is 2. For a time limit the clock's
    // current delta stands in for the length of the coming frame.
    const bool lastFrame = (maxFrames > 0 && frames + 1 == maxFrames) ||
                           (maxSeconds > 0.0f && engine.clock().time() + engine.clock().deltaTime() >= maxSeconds);
    if (wantsShot && lastFrame) renderer->RequestScreenshot(options.screenshot);
    // Read before the frame runs, so the delta covers the previous iteration in full and is close
    // to zero the first time.
    const auto now = Clock::now();
    // Screenshot runs step fixed frames, so the picture does not depend on the machine's load.
    engine.Frame(wantsShot ? kScreenshotFrameTime : std::chrono::duration<float>(now - last).count());
    last = now;
    ++frames;
  }
  engine.Shutdown();
  // Checked after shutdown, while the renderer still exists to be asked.
  if (wantsShot && !renderer->screenshotWritten()) {
    std::fprintf(stderr, "strada: no screenshot written to %s\n", options.screenshot.c_str());
    return 1;
  }
  return 0;
}
