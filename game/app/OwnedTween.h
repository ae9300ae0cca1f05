#pragma once
#include "engine/tween/Tween.h"

// The one live tween of a component. A component copied by Instantiate starts without one:
// the original's animation is not the copy's to kill.
class OwnedTween {
 public:
  OwnedTween() = default;
  OwnedTween(const OwnedTween&) {}
  OwnedTween& operator=(const OwnedTween&) = delete;
  OwnedTween& operator=(const engine::Tween& tween) {
    tween_ = tween;
    return *this;
  }

  engine::Tween* operator->() { return &tween_; }
  const engine::Tween* operator->() const { return &tween_; }

 private:
  engine::Tween tween_;
};
