#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/core/TrafficTarget.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace engine

class Strada_TrafficPooling;

// One pooled traffic car: cruises at the stage's traffic speed along its lane, changes lanes
// within its carriageway, brakes for what is right ahead, gives up when turned sideways, and
// is wrecked when the player rams it in super boost or a bomb goes off near it.
class Strada_TrafficCar : public engine::Component, public TrafficTarget {
 public:
  // Runtime: the pool, the body, crash effect, trigger volume and engine sound are found or
  // made at Awake in the car's own hierarchy.
  engine::RuntimeState<engine::Ref<Strada_TrafficPooling>> Strada_TrafficPoolingInstance;
  engine::RuntimeState<engine::Ref<engine::Rigidbody>> rigid;
  engine::RuntimeState<engine::Ref<engine::BoxCollider>> bodyCollider;
  engine::RuntimeState<engine::Ref<engine::BoxCollider>> triggerCollider;
  engine::RuntimeState<engine::Ref<engine::GameObject>> crashParticles;
  std::shared_ptr<engine::AudioClip> engineSound;
  engine::RuntimeState<engine::Ref<engine::AudioSource>> engineSoundSource;
  int currentLine = 0;
  float maximumSpeed = 28.0f;
  // Runtime: how the car is driving now.
  engine::RuntimeState<float> desiredSpeed;
  engine::RuntimeState<bool> proximityAlert;
  engine::RuntimeState<bool> immobilized;
  engine::RuntimeState<float> spawnProtection;
  engine::RuntimeState<float> stuckTime;
  float initMass = 600.0f;
  float initDrag = 1.0f;
  float initAngularDrag = 4.0f;
  float initMaxAngularVelocity = 2.5f;
  engine::RuntimeState<bool> playerDidCollide;    // runtime
  engine::RuntimeState<bool> isPlayerSuperBoost;  // runtime
  bool isCop = false;
  engine::RuntimeState<bool> isGolden;  // runtime: cleared when rammed
  bool doChangeLanes = true;
  float changeRate = 4.0f;
  float nextChange = 4.0f;
  float changeSpeed = 1.0f;
  engine::RuntimeState<bool> changingBusy;  // runtime
  bool getInitLaneManually = false;
  bool setSpeedManually = false;
  int manualSpeed = 30;
  int trafficCarLayerMask = 256;
  int playerLayerMask = 4096;

  // Into (true) or out of the light, easily flung super-boost physics; also lets a wrecked
  // car drive again.
  void PlayerSuperBoost(bool status);
  // Wrecks the car as if by an explosion at pos; never credited to the run. Idempotent.
  void Bombed(const engine::Vec3& pos) override;
  bool isPolice() const override { return isCop; }
  engine::Vec3 worldPosition() const override;
  // Reset after the pool has placed the car (also reached by the message "OnReAligned").
  void OnReAligned();

  void Awake() override;  // creation: physics setting, forward trigger volume, layers
  void Start() override;  // first active: lane, lane-change timing
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  Strada_TrafficPooling* Pool();
  int LaneCount();
  float LaneX(int lane);
  void SetUpBody();
  void MakeTriggerVolume();
  void MakeEngineSound();
  void PutOnLayers();
  void ProximityCheck();
  void StuckCheck();
  void ChangeLane();
  void SteerSpeed(float dt);
  void FollowLane(float dt);
  void WreckByPlayer();
  void MarkWrecked();
  void ImmobilizeAfterSpawnProtection();
  void SetCrashParticles(bool on);

  static std::vector<engine::Collider*> overlaps_;  // reused by every car's proximity query
};
