#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

// Moves a decoration along one local axis to targetCoordinate in physics steps, from its
// first activation (held paused for manual use); when the loops are done it can destroy its
// object or leave a copy of a template where it stands.
class AnimMover : public engine::Component {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  Axis chosenAxis = Axis::X;
  float targetCoordinate = 0.0f;
  float duration = 1.0f;
  engine::Ease myEase = engine::Ease::Unset;
  int loopCount = -1;  // endless
  engine::LoopType myLoop = engine::LoopType::Restart;
  bool autoKill = true;
  bool manualUse = false;  // created paused; ManualPlay starts it
  bool destroyWhenDone = false;
  bool spawnOnDone = false;
  engine::Template doneTemplate;
  engine::Vec3 origPos{0.0f};  // local position at first activation
  engine::RuntimeState<bool> loopIsDone;
  engine::RuntimeState<engine::Tween> myTween;

  void Play();
  void PlayBackwards();
  void Pause();
  void Kill();
  void ManualPlay();          // creates the tween if there is none, then plays it forwards
  void ManualCompleteLoop();  // with a tween: kills it and runs the completion at once
  void Reset();               // back to origPos with a new tween; activates the object
  bool isLoopDone() const { return loopIsDone; }

  void Start() override;
  void OnDestroy() override;

 private:
  void CreateTween();
  void LoopsDone();
};
