#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

// A scale pulse: uniform local scale from startScale to skaalaus, looping, on real time
// unless doPaused is off; can destroy its object when its loops end.
class AnimScale : public engine::Component {
 public:
  float skaalaus = 1.2f;  // target scale
  float duration = 2.0f;
  engine::Ease myEase = engine::Ease::Unset;
  int loopCount = -1;
  engine::LoopType myLoop = engine::LoopType::Restart;
  bool doPaused = true;      // runs on real time, so it pulses on while the game is paused
  bool useOnEnable = false;  // a new tween on every enable instead of one at first activation
  bool manual = false;       // created paused; Play starts it
  bool doDestroy = false;
  bool setStartScale = false;  // start from startScale; otherwise startScale is taken from the object
  float startScale = 1.0f;
  engine::RuntimeState<engine::Tween> myTween;

  void Play();   // manual use only: starts (creating if needed) a tween that is not playing
  void Pause();  // pauses a playing tween
  void Reset();  // back to startScale with a new tween
  void Kill();

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateTween();
};
