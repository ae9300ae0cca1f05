#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks. Game time is scaled and stops at time scale 0; unscaled time follows
// the frames' real length (fixed in headless runs). Double accumulators keep long runs exact.
class Clock {
 public:
  // Waits end this close to their due time, so that 50 frames of 0.02 s make one second.
  static constexpr double kDueTolerance = 1e-5;

  float time() const { return static_cast<float>(inStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inStep_ ? fixedTime_ : time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  // Length of the current frame in game time, or of the physics step inside a step.
  float deltaTime() const { return inStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float timeScale() const { return timeScale_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inStep_; }

  void SetTimeScale(float scale);
  // Physics step length; takes effect from the next step.
  void SetFixedDeltaTime(float seconds);
  // Frames longer than this are cut, so a stall never runs a burst of physics steps.
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

  // Game time at the end of a frame of `realSeconds` begun now: exactly what BeginFrame will
  // reach, since the time scale only changes inside frames. Frame loops use it to know a frame
  // will be the last before running it.
  double TimeAfterFrame(float realSeconds) const { return time_ + GameDeltaOf(realSeconds); }

  // Engine use: advance to a new frame of `realSeconds`.
  void BeginFrame(float realSeconds);
  bool StepDue() const;
  void BeginStep() { inStep_ = true; }
  void EndStep();

 private:
  float GameDeltaOf(float realSeconds) const;

  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  uint64_t frameCount_ = 0;
  bool inStep_ = false;
};

}  // namespace engine
