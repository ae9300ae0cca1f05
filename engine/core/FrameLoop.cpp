/*
 * Steps the engine frame by frame until a limit, a quit request or the caller's stop ends the run.
 * Each turn tests the limits, then the quit flag, picks the frame's length, announces a predicted
 * last frame, runs the frame and finally asks the caller. Game time is measured from the start of
 * Run, so an engine that has already been running still gets its full allowance.
 */
#include "engine/core/FrameLoop.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

namespace {

using WallClock = std::chrono::steady_clock;

// Frame times kept without reallocating when no frame limit says how many there will be:
// a minute at 240 frames a second.
constexpr int kReservedFrames = 60 * 240;

template <class Duration>
double SecondsOf(Duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

FrameLoop::FrameLoop(Engine& engine, FrameLoopOptions options) : engine_(engine), options_(std::move(options)) {}

std::optional<FrameLoopEnd> FrameLoop::LimitReached(int frames) const {
  if (options_.frames && frames >= *options_.frames) return FrameLoopEnd::Frames;
  const double elapsed = engine_.clock().timeAsDouble() - startTime_;
  // The tolerance absorbs rounding in summed frame lengths, which could otherwise cost one extra
  // frame. IsLastFrame must use the same one, or the two would disagree about the end.
  if (options_.seconds && elapsed + Clock::kDueTolerance >= *options_.seconds) return FrameLoopEnd::Seconds;
  return std::nullopt;
}

bool FrameLoop::IsLastFrame(int frames, float length) const {
  // With a limit of 3, this holds once 2 frames are done.
  if (options_.frames && frames + 1 >= *options_.frames) return true;
  const double elapsedAfter = engine_.clock().TimeAfterFrame(length) - startTime_;
  return options_.seconds && elapsedAfter + Clock::kDueTolerance >= *options_.seconds;
}

FrameLoopResult FrameLoop::Run() {
  Clock& clock = engine_.clock();
  const bool fixed = options_.fixedFrames || engine_.config().headless;
  startTime_ = clock.timeAsDouble();
  const double startUnscaled = clock.unscaledTimeAsDouble();
  FrameLoopResult result;
  if (options_.measureFrameTimes) result.frameTimes.Reserve(static_cast<size_t>(options_.frames.value_or(kReservedFrames)));
  const WallClock::time_point wallStart = WallClock::now();
  // The first wall-clock frame is measured from here, so its length is close to zero.
  WallClock::time_point previousStart = wallStart;
  while (true) {
    if (const std::optional<FrameLoopEnd> limit = LimitReached(result.frames)) {
      result.end = *limit;
      break;
    }
    if (engine_.quitRequested()) {
      result.end = FrameLoopEnd::Quit;
      break;
    }
    const WallClock::time_point frameStart = WallClock::now();
    const float length = options_.nextFrameLength ? options_.nextFrameLength()
                         : fixed                  ? engine_.config().frameTime
                                                  : static_cast<float>(SecondsOf(frameStart - previousStart));
    previousStart = frameStart;
    if (options_.beforeLastFrame && IsLastFrame(result.frames, length)) options_.beforeLastFrame();
    engine_.Frame(length);
    ++result.frames;
    // The measured time also includes nextFrameLength and beforeLastFrame, since frameStart was
    // taken before them.
    if (options_.measureFrameTimes) result.frameTimes.Add(1000.0 * SecondsOf(WallClock::now() - frameStart));
    if (options_.stopWhen && options_.stopWhen()) {
      result.end = FrameLoopEnd::Caller;
      break;
    }
  }
  result.gameSeconds = clock.timeAsDouble() - startTime_;
  result.simulatedSeconds = clock.unscaledTimeAsDouble() - startUnscaled;
  result.wallSeconds = SecondsOf(WallClock::now() - wallStart);
  return result;
}

}  // namespace engine
