/*
 * Turns real frame lengths into scaled game time and feeds an accumulator that fixed steps draw
 * down. BeginFrame fills it; the caller then repeats BeginStep and EndStep while StepDue holds.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

// The floor matters: with a zero step, StepDue would stay true and the step loop would never end.
void Clock::SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(0.0001f, seconds); }

void Clock::BeginFrame(float realSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = std::max(0.0f, realSeconds);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = GameDeltaOf(unscaledDeltaTime_);
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

float Clock::GameDeltaOf(float realSeconds) const {
  // Cut first, then scaled: a 2 s stall at scale 0.5 and the default maximum gives about 0.167 s.
  return std::min(std::max(0.0f, realSeconds), maximumDeltaTime_) * timeScale_;
}

bool Clock::StepDue() const {
  // A small tolerance keeps float step lengths from dropping a step to rounding.
  return accumulator_ + 1e-7 >= fixedDeltaTime_;
}

void Clock::EndStep() {
  // Subtracts one step instead of clearing, so the remainder counts towards the next frame's
  // steps.
  accumulator_ -= fixedDeltaTime_;
  fixedTime_ += fixedDeltaTime_;
  inStep_ = false;
}

}  // namespace engine
