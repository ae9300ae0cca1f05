#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

// Moves its object's local y to targetCoordinate on real time, once per Play(), replacing the
// tween before; a UI element moves its anchored y. The base of the floating-text lift and
// the star marker's exit.
class RiseAnim : public engine::Component {
 public:
  float targetCoordinate;
  float duration;  // seconds
  engine::Ease myEase;
  int loopCount = 1;
  engine::LoopType myLoop = engine::LoopType::Restart;
  bool autoKill = true;
  engine::RuntimeState<engine::Tween> myTween;

  void Play();

  void OnDestroy() override;  // the tween's callback must not outlive this

 protected:
  RiseAnim(float target, float seconds, engine::Ease ease) : targetCoordinate(target), duration(seconds), myEase(ease) {}
  virtual void Done() {}  // after the last loop
};
