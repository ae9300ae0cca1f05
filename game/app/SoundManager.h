#pragma once
#include "engine/core/Component.h"

// Plays the game's sounds; one instance for the whole application.
class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance;

  bool mute = false;  // all game sounds off

  void TimeAdd();              // cue for seconds added to the run
  void BoostMode(bool status); // super-boost loop and its on / off cue
  void BonusCollected();       // bonus checkpoint cue
  void UnlockedSomething();    // banner cue; silent until the game's sound set exists

  void Awake() override;
  void OnDestroy() override;
};
