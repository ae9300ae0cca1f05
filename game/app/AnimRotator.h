#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

// Turns a decoration endlessly in physics steps: each loop adds the target Euler angles
// (degrees) to where the last one ended.
class AnimRotator : public engine::Component {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float duration = 0.8f;
  engine::Ease myEase = engine::Ease::Linear;
  int loopCount = -1;
  engine::LoopType myLoop = engine::LoopType::Incremental;
  bool doOnEnable = false;  // a new tween on every enable instead of one at first activation
  bool manualUse = false;   // created paused; ManualPlay starts it
  bool randomSeed = false;  // duration drawn within 4 % of itself, so equal decorations drift apart
  engine::RuntimeState<engine::Tween> myTween;

  void Play();
  void ManualPlay();  // creates the tween if needed and plays it
  void Kill();
  void Randomize(float seed);  // adds seed to each non-zero target angle

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateTween();
};
