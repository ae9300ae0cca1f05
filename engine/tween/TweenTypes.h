#pragma once
#include <cstdint>

namespace engine {

// How a tween repeats: Restart jumps back and replays; Yoyo plays back and forth (one loop is
// one direction); Incremental starts each loop where the last one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// The clock a tween runs on, and where in the frame it updates.
enum class TweenClock : uint8_t {
  Game,        // scaled game time, at the start of the frame; stops at time scale 0
  Real,        // unscaled time, at the start of the frame
  FixedStep,   // each physics step, by the step length
  AfterFrame,  // scaled game time, after LateUpdate and before rendering
};

}  // namespace engine
