#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/world/RoadSight.h"

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace engine

// A car crossing the highway at a junction or a level crossing: it drives from its start on
// one side straight across to the mirror point on the other, then starts again; a timer also
// restarts it. It belongs to its road segment and moves with it. It reacts to the player's
// super boost and is wrecked like traffic, but has no lanes and never brakes.
class CrossTraffic : public engine::Component, public RoadSight {
 public:
  // Runtime: the body and crash effect are found at Awake in the car's own hierarchy.
  engine::RuntimeState<engine::Ref<engine::Rigidbody>> rb;
  engine::RuntimeState<bool> immobilized;  // knocked after its first half second; it keeps driving anyway
  engine::RuntimeState<engine::Ref<engine::BoxCollider>> bodyCollider;
  float speed = 10.0f;  // drawn again at every start
  engine::RuntimeState<float> spawnProtection;
  float initMass = 600.0f;
  float initDrag = 1.0f;
  float initAngularDrag = 4.0f;
  float initMaxAngularVelocity = 2.5f;
  engine::RuntimeState<bool> playerDidCollide;    // runtime
  engine::RuntimeState<bool> isPlayerSuperBoost;  // runtime
  engine::RuntimeState<engine::Ref<engine::GameObject>> crashParticles;
  engine::Vec3 startPos{0.0f};  // local, on its segment
  engine::Quat startRot = engine::kIdentity;
  float timer = 10.0f;      // seconds between restarts
  float resetTime = 10.0f;  // game time of the next restart
  int goalX = 0;            // x at which the crossing is done; 0 never ends one

  // Into (true) or out of the light, easily flung super-boost physics; also lets a wrecked
  // car drive again.
  void PlayerSuperBoost(bool status);
  // Wrecks the car as if by an explosion at pos. Idempotent.
  void Bombed(const engine::Vec3& pos);
  // Back to the start, driving again at a new speed.
  void Reset();
  bool Sight(Sighting& out) const override;

  void Awake() override;  // creation: start pose, goal, physics setting, layers
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void SetUpBody();
  void FindParts();
  bool CrossingDone() const;
  void WatchForThePlayer();
  void WreckedInBoost();
  void KnockedOutsideBoost();
  void MarkWrecked();
  void SetCrashParticles(bool on);

  engine::RuntimeState<bool> metThisCrossing_;
};
