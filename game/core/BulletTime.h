#pragma once
#include "engine/core/Component.h"

// Slow motion after a crash: eases the time scale towards a quarter in real time, keeps it
// there until the real-time end, then eases back. The physics step shrinks with the time scale
// so slowed motion stays smooth. Lives on the run controller's object.
class BulletTime : public engine::Component {
 public:
  float currentTimeScale = 1.0f;   // time scale being approached
  float bulletTimeScale = 0.25f;   // time scale during bullet time
  float origFixedDeltaTime = 0.02f;  // physics step outside bullet time, read when first active
  bool isBulletTime = false;
  bool animBusy = false;           // the time scale is still moving towards currentTimeScale
  float timeEnds = 0.0f;           // unscaled time at which bullet time ends

  // Starts (status true) or stops slow motion; bullet time lasts `dur` seconds of real time.
  void DoBulletTime(bool status, float dur);
  // Back to normal time at once.
  void Restore();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  // A paused game (scale 0) keeps the current step rather than a near-zero one.
  static void SetPhysicsStepForScale(float timeScale);
};
