#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Removes its object after `seconds` of real time, counted from its first frame: sounds play
// on real time, so a one-shot's holder goes when the sound has ended, paused game or not.
class DestroyAfterRealSeconds : public engine::Component {
 public:
  float seconds = 0.0f;

  void Start() override;

 private:
  engine::Routine DestroyLater();
};
