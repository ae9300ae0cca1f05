#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
}

class Strada_PlayerHandler;

// A time gate: driving through it adds bonusSeconds to the run clock. Unless placed by hand
// it then jumps autoPosCycle metres further down the road, and it jumps on as well once the
// car has missed it by 10 m. A gate placed by hand is used once.
class TimeAddTrigger : public engine::Component, public RoadSight {
 public:
  int bonusSeconds = 3;
  int autoPosCycle = 168;        // metres the gate jumps forward
  float delay = 1.0f;            // seconds between accepted touches
  float nextHitPossible = 1.0f;  // game time after which a touch counts
  engine::Ref<Strada_PlayerHandler> player;
  bool manualPosition = false;
  bool initDone = false;  // the car was found: automatic moving is on

  bool isReady() const;
  bool Sight(Sighting& out) const override;

  void Start() override;  // first active: placed at the first jump, ready a second later
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Ready();
  void JumpForward();
  Strada_PlayerHandler* Player();
};
