#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/world/RoadSight.h"

namespace engine {
class BoxCollider;
class Rigidbody;
struct Collision;
}  // namespace engine

// A loose object on the road (a crate, a tyre, a rock): the player car that runs into it
// takes a hit, unless it is in a super boost, when the object is flung away for points. Used
// once: afterwards it has no collider and tumbles freely.
class PlayerObstacle : public engine::Component, public RoadSight {
 public:
  // Runtime: found when first active, in the object's own hierarchy.
  engine::RuntimeState<engine::Ref<engine::Rigidbody>> rb;
  engine::RuntimeState<engine::Ref<engine::BoxCollider>> colli;
  float initMass = 100.0f;
  float initDrag = 1.0f;
  float initAngularDrag = 4.0f;
  float initMaxAngularVelocity = 2.5f;
  engine::RuntimeState<bool> playerDidCollide;    // runtime
  engine::RuntimeState<bool> isPlayerSuperBoost;  // runtime

  // Light and easily flung (true) while the player's super boost lasts, or its own weight.
  void PlayerSuperBoost(bool status);
  bool Sight(Sighting& out) const override;

  void Start() override;  // first active
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void FlungByBoost();
  void HurtsTheCar();
};
