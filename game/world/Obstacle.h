#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

// A road prop (cone, barrier board, block) that stands still until something hits it, then is
// thrown and hidden; it takes several hits. Traffic and the road's solid bodies knock it; a
// fragile one (its collider a trigger) is knocked over by a touch, the player car's too.
// A destroyer-physics obstacle is loose from the start and vanishes on the destroyer layers.
class Obstacle : public engine::Component, public RoadSight {
 public:
  // Runtime: found when first active, in the obstacle's own object.
  engine::RuntimeState<engine::Ref<engine::Rigidbody>> rb;
  engine::RuntimeState<bool> activated;  // knocked: loose and thrown
  float RemoveTime = 0.5f;  // seconds from a knock by collision to hiding
  bool doRemove = true;
  int maxHitpoints = 9;
  engine::RuntimeState<int, 9> hitpoints;
  float damageRate = 0.7f;  // seconds between counted hits
  engine::RuntimeState<float> nextPossibleDamage;
  bool fragile = false;
  engine::RuntimeState<engine::Ref<engine::Collider>> colli;
  engine::RuntimeState<bool> giantPlayer;  // knocked over by a touch while set, like a fragile one
  bool destroyerPhysics = false;

  void Activate(bool status);  // loose with gravity (true) or standing (false)
  void PlayerIsGiant();
  void PlayerIsNormal();
  void ManualActivate();
  bool Sight(Sighting& out) const override;

  void Start() override;  // first active
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool CountHit();  // true when the hit used up the last hitpoint
  void Throw(bool spin);
  void Remove();
  void Destroyed();
};
