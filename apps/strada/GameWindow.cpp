/*
 * Plays a stage in a window from its own frame loop: it configures a GameSession, settles the car,
 * starts the stage, then steps engine frames until a quit, a closed window or a limit ends the
 * loop. Only a std::runtime_error thrown while the session is built diverts to the headless
 * harness; a session error returns 1 and a refused car or stage returns 2. A screenshot is
 * requested before the frame expected to be last and checked after the loop.
 */
#include "GameWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "RunHarness.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/session/GameSession.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr float kScreenshotFrameTime = 1.0f / 60.0f;

// The lowest resolution preset, 720 wide at 16:9, at the lowest quality: the bench setting.
engine::WindowConfig WindowFor(const LaunchOptions& options) {
  engine::WindowConfig window;
  window.headless = false;
  if (options.bench) {
    window.width = 720;
    window.height = 405;
    window.quality = engine::QualityLevel::Low;
    window.vSyncCount = 0;
    window.targetFrameRate = 0;
  }
  return window;
}

// Sorts the caller's samples in place, then reads each quantile at index floor(q * n), clamped to
// the last element. With 4 samples the median is index 2 and the 99th percentile index 3 (from
// 3.96).
void PrintFrameTimes(std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto at = [&ms](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
  std::printf("{\"frames\": %zu, \"median_frame_ms\": %.3f, \"p99_frame_ms\": %.3f}\n", ms.size(), at(0.5), at(0.99));
}

// Asked before a frame runs, with `frames` counting those already done: for a limit of 10 it is
// true at 9. The time test assumes the next frame is as long as the clock's current delta, so at
// 1.99 s with 1/60 s steps a 2 s limit counts as reached.
bool LastFrame(const LaunchOptions& options, int frames, const engine::Clock& clock, int maxFrames) {
  if (maxFrames > 0 && frames + 1 == maxFrames) return true;
  return options.seconds && clock.time() + clock.deltaTime() >= *options.seconds;
}

}  // namespace

int RunGameWindow(const LaunchOptions& options) {
  SessionConfig config;
  config.headless = false;
  config.seed = options.seed;
  config.dataDir = options.dataDir;
  config.autopilot = options.autopilot || options.bench;
  config.unlockAll = options.unlockAll;
  config.window = WindowFor(options);
  std::unique_ptr<GameSession> session;
  try {
    session = std::make_unique<GameSession>(config);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "strada: no window (%s); running the headless autopilot\n", e.what());
    // The caller's options are const, so the fallback changes a copy; nobody can steer without a
    // window, hence the autopilot.
    LaunchOptions headless = options;
    headless.headless = true;
    headless.autopilot = true;
    return RunHarness(headless);
  }
  if (!session->error().empty()) {
    std::fprintf(stderr, "strada: %s\n", session->error().c_str());
    return 1;
  }
  if (std::string problem = session->SettleCar(options.car); !problem.empty()) {
    std::fprintf(stderr, "strada: %s\n", problem.c_str());
    return 2;
  }
  if (std::string refused = session->StartStage(options.stage); !refused.empty()) {
    std::fprintf(stderr, "strada: %s\n", refused.c_str());
    return 2;
  }
  engine::Engine& engine = session->engine();
  const bool wantsShot = !options.screenshot.empty();
  // Zero stands for no frame limit, both here and in LastFrame.
  const int maxFrames = options.frames.value_or(0);
  std::vector<double> frameMs;
  auto last = WallClock::now();
  int frames = 0;
  while (!engine.quitRequested() && !session->window().closeRequested()) {
    if (maxFrames > 0 && frames >= maxFrames) break;
    if (options.seconds && engine.clock().time() >= *options.seconds) break;
    if (wantsShot && LastFrame(options, frames, engine.clock(), maxFrames)) session->renderer().RequestScreenshot(options.screenshot);
    // Taken before the frame, so now - last spans the whole previous iteration, and the first
    // frame gets a delta close to zero. The bench figure below starts from the same instant but
    // covers just this Frame call.
    const auto now = WallClock::now();
    // Screenshot runs step the headless frame length, so the picture shows the run the
    // harness reports for the same seed, whatever the machine's load.
    engine.Frame(wantsShot ? kScreenshotFrameTime : std::chrono::duration<float>(now - last).count());
    last = now;
    if (options.bench) frameMs.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - now).count());
    ++frames;
  }
  if (options.bench) PrintFrameTimes(frameMs);
  if (wantsShot && !session->renderer().screenshotWritten()) {
    std::fprintf(stderr, "strada: no screenshot written to %s\n", options.screenshot.c_str());
    return 1;
  }
  return 0;
}
