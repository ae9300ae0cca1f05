#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// What a tween writes to.
enum class TweenTargetKind : uint8_t {
  Float, Int, Vec2, Vec3,           // a variable
  Custom,                           // a setter taking up to four components
  Position, LocalPosition, LocalPositionAxis,
  Rotation, LocalRotation,          // quaternions, spherical interpolation
  LocalEuler,                       // Euler degrees, interpolated as numbers (spins past 360)
  LocalScale,
};

// One tween's settings and progress; engine use, reached through a Tween handle. Values of
// every kind are kept in a Vec4 (quaternions as x, y, z, w).
struct TweenRecord {
  uint64_t id = 0;  // 0: free or killed
  uint32_t index = 0;     // slot in the manager
  uint64_t bornInPass = 0;  // a tween made during an update pass waits for the next one
  TweenTargetKind kind = TweenTargetKind::Float;
  const void* target = nullptr;  // identity for killing by target
  void* value = nullptr;         // the variable or the Transform written to
  int axis = 0;                  // LocalPositionAxis: 0 x, 1 y, 2 z
  std::shared_ptr<ObjectLife> life;  // the owner; the tween dies with it
  std::function<void(const Vec4&)> custom;

  Vec4 from{0.0f};
  Vec4 to{0.0f};
  bool fromKnown = false;  // otherwise the current value is taken when the tween starts

  float duration = 1.0f;
  float delay = 0.0f;
  double delayLeft = 0.0;
  double position = 0.0;  // seconds into the loops
  int loops = 1;          // -1 endless
  int loopsReported = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  TweenClock clock = TweenClock::Game;
  bool playing = true;
  bool backwards = false;
  bool complete = false;
  bool autoKill = true;

  std::function<void()> onComplete;
  std::function<void()> onLoop;

  double TotalDuration() const;
  bool TargetGone() const { return life && !life->alive; }
};

}  // namespace engine
