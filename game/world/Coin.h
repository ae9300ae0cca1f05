#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace engine

// One coin of a wreck's burst: it pops up, falls back and flies into the player car. It
// carries no value; it is the visible reward. A coin that lands out of reach waits until the
// car or traffic touches it, blinks out at the end of its life, and is hidden, not destroyed.
class Coin : public engine::Component, public RoadSight {
 public:
  bool busy = false;   // flying to the car
  bool ready = false;  // landed (or flying): may be attracted
  engine::Vec3 startPos{0.0f};
  float myJourneyPercent = 0.0f;
  engine::Ref<engine::GameObject> target;  // the player car
  float lifespan = 12.0f;
  float removeAt = 12.0f;
  float blinkAfter = std::numeric_limits<float>::infinity();
  float nextBlink = 0.1f;
  float blinkRate = 0.1f;
  float magnetTime = 0.225f;  // flight duration
  bool autoMagnet = false;    // always fly to the car after the pop-up
  engine::Ref<engine::MeshRenderer> rendi;
  engine::Vec3 birthPos{0.0f};
  float jumpTime = 0.3f;

  void Picked();  // hides the coin
  bool Sight(Sighting& out) const override;

  void Awake() override;  // finds the coin's renderer on its first child
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void TopOfJump();
  void Land();
  void Attract();
  void Arrive();
  void Blink(float now);
  float SquaredDistanceToPlayer() const;
};
