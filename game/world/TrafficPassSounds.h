#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

// Traffic going by: each car that passes the player's car within a few metres sweeps past with
// a whoosh from its own engine's source, and now and then a car passed very close honks.
class TrafficPassSounds : public engine::Component {
 public:
  float passReach = 6.0f;    // metres sideways within which a pass is heard
  float honkReach = 2.8f;    // metres sideways within which a car may honk
  float honkChance = 0.3f;
  std::shared_ptr<engine::AudioClip> passBy, horn;

  void Awake() override;
  void Update() override;

 private:
  std::vector<float> lastAhead_;  // per pooled car: its z ahead of the player last frame
};
