#include <chrono>
#include <cstdio>

#include "AppScenes.h"
#include "AppStore.h"
#include "CommandLine.h"
#include "WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PreferenceStore.h"

namespace {

int RunHeadless(const LaunchOptions& options) {
  engine::EngineConfig config;
  config.headless = true;
  config.seed = options.seed;
  const auto store = OpenStore(options);
  if (!store) return 2;
  // Systems outlive the engine, whose shutdown still talks to them.
  engine::Engine engine(config);
  engine.AddSystem(*store);
  RegisterScenes(engine);
  if (!LoadStartScene(engine, options.scene)) return 2;
  const auto wallStart = std::chrono::steady_clock::now();
  const int maxFrames = options.frames.value_or(0);
  const float maxSeconds = options.seconds.value_or(0.0f);
  int frames = 0;
  while (!engine.quitRequested()) {
    if (maxFrames > 0 && frames >= maxFrames) break;
    if (maxSeconds > 0.0f && engine.clock().time() >= maxSeconds) break;
    if (maxFrames == 0 && maxSeconds == 0.0f && frames >= 60) break;
    engine.Frame();
    ++frames;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("{\"frames\": %d, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f}\n", frames,
              engine.clock().timeAsDouble(), wall);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  return options->headless ? RunHeadless(*options) : RunWindowed(*options);
}
