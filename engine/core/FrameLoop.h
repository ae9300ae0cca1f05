#pragma once
#include <functional>
#include <optional>

#include "engine/core/FrameTimes.h"

namespace engine {

class Engine;

// How a frame loop runs. The limits end it, whichever comes first.
struct FrameLoopOptions {
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time (scaled: it stands still while paused)
  // Every frame lasts the engine's frame time whatever the wall clock says, so a picture or a
  // check does not depend on the machine's load. Headless engines always step so.
  bool fixedFrames = false;
  bool measureFrameTimes = false;  // keep each frame's wall-clock length
  // Each frame's length, asked just before it runs, in place of the wall clock and the fixed
  // length: a replay steps the frames it recorded.
  std::function<float()> nextFrameLength;
  // The caller's own end, asked after every frame.
  std::function<bool()> stopWhen;
  // Runs once, just before the frame the limits make the last one; not at all when the
  // caller's stop or a quit request ends the loop first.
  std::function<void()> beforeLastFrame;
};

// Why a frame loop ended.
enum class FrameLoopEnd { Quit, Frames, Seconds, Caller };

// What a frame loop ran.
struct FrameLoopResult {
  FrameLoopEnd end = FrameLoopEnd::Quit;
  int frames = 0;
  double gameSeconds = 0.0;       // scaled game time the frames covered
  double simulatedSeconds = 0.0;  // unscaled time the frames covered: their own lengths
  double wallSeconds = 0.0;
  FrameTimes frameTimes;          // empty unless measured
};

// The frame loop of every mode: the windowed game, the headless run harness, engine scenes,
// benchmarks and screenshots. A frame lasts the wall-clock time since the previous one began,
// or the engine's fixed frame time (headless, or fixedFrames), or what the caller's
// nextFrameLength says. Since a frame's length is known
// before it runs, the loop knows exactly which frame will be the last.
class FrameLoop {
 public:
  FrameLoop(Engine& engine, FrameLoopOptions options);
  // Runs frames until a limit, the caller's stop or a quit request.
  FrameLoopResult Run();

 private:
  std::optional<FrameLoopEnd> LimitReached(int frames) const;
  bool IsLastFrame(int frames, float length) const;

  Engine& engine_;
  FrameLoopOptions options_;
  double startTime_ = 0.0;  // game time when Run began
};

}  // namespace engine
