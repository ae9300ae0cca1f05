#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenRecord;

// Handle to a tween of the current TweenManager. An empty, killed or finished-and-released
// tween's handle is harmless: controls do nothing and queries read as inactive.
//
//   myTween = TweenManager::LocalScale(transform(), big, 0.15f)
//                 .SetEase(Ease::InOutQuad).SetLoops(2, LoopType::Yoyo).SetClock(TweenClock::Real)
//                 .OnComplete([this] { transform().SetLocalScale(rest); });
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 endless; 0 counts as 1
  Tween& SetClock(TweenClock clock);
  Tween& SetDelay(float seconds);  // before the first forward play
  Tween& SetAutoKill(bool autoKill);  // released on completion (default true)
  Tween& OnComplete(std::function<void()> fn);  // after the last loop, playing forwards
  Tween& OnLoop(std::function<void()> fn);      // after each loop, the last included

  Tween& Play();           // resumes in the current direction
  Tween& Pause();
  Tween& PlayForward();
  Tween& PlayBackwards();  // runs back to the start and stops there
  Tween& Restart();        // from the start, forwards, without the delay
  void Complete();         // jumps to the end and completes
  void Kill(bool complete = false);  // idempotent

  bool IsActive() const;  // alive (not killed, not auto-killed)
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  float Elapsed() const;  // seconds into the loops
  int CompletedLoops() const;

 private:
  friend class TweenManager;
  Tween(uint32_t index, uint64_t id) : index_(index), id_(id) {}
  TweenRecord* Record() const;

  uint32_t index_ = 0;
  uint64_t id_ = 0;
};

}  // namespace engine
