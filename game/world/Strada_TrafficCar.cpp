/*
 * Drives one pooled traffic car from spawn to wreck and back into use. Update makes the decisions
 * (something ahead, stuck, time to change lane) and leaves them in flags, which FixedUpdate turns
 * into speed and sideways movement of the rigid body. A collision may break off a lane change,
 * immobilize the car or wreck it; playerDidCollide then stops both update paths, so the physics
 * engine alone moves the wreck. The OnReAligned message resets these states when the car is used
 * again.
 */
#include "game/world/Strada_TrafficCar.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/world/BodyWeights.h"
#include "game/world/GoldenCar.h"
#include "game/world/Strada_TrafficPooling.h"
#include "game/world/TrafficBody.h"
#include "game/world/TrafficLanes.h"
#include "game/world/WreckThrow.h"
#include "game/core/WorldLayers.h"

namespace {

constexpr float kDefaultSpeed = 28.0f;
// Compared with the x part of the forward vector: for a level car 0.4 is a heading about 24
// degrees off the road's direction.
constexpr float kStuckSideways = 0.4f;
constexpr float kStuckSeconds = 1.25f;
constexpr float kSpawnProtection = 0.5f;
constexpr float kKeepLaneChance = 0.375f;
constexpr float kLookAhead = 6.0f;
constexpr float kLookAheadRadius = 1.0f;
// More colliders than a look-ahead sphere ever holds: the shared query list is made this big
// once, so the queries never grow it mid-run.
constexpr size_t kOverlapRoom = 32;

float Now() { return engine::Engine::Get().clock().time(); }

}  // namespace

// Scratch space shared by the cars: ProximityCheck fills and reads it within one call, so nothing
// may rely on its contents afterwards.
std::vector<engine::Collider*> Strada_TrafficCar::overlaps_;

// The order matters: SetUpBody has to record the car's own weights before a running super boost
// replaces them, the body collider must be found before the trigger volume is measured from it,
// and the layers come after the volume exists.
void Strada_TrafficCar::Awake() {
  overlaps_.reserve(kOverlapRoom);
  OnMessage("OnReAligned", [this] { OnReAligned(); });
  GameManager* game = GameManager::Instance;
  if (setSpeedManually) {
    maximumSpeed = static_cast<float>(manualSpeed);
  } else {
    maximumSpeed = game ? static_cast<float>(game->trafficSpeed) : kDefaultSpeed;
  }
  SetUpBody();
  if (game && game->playerSuperBoost) PlayerSuperBoost(true);
  if (!bodyCollider) bodyCollider = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
  if (!crashParticles) crashParticles = gameObject().FindChild("CrashParticles");
  if (bodyCollider) MakeTriggerVolume();
  MakeEngineSound();
  if (rigid) rigid->SetConstraints(TrafficBody::kDrivingConstraints);
  PutOnLayers();
}

// The recorded values are what PlayerSuperBoost(false) puts back when a boost ends.
void Strada_TrafficCar::SetUpBody() {
  rigid = gameObject().GetComponent<engine::Rigidbody>();
  if (!rigid) return;
  const BodyWeights own = TrafficBody::SetUpForDriving(*rigid);
  initMass = own.mass;
  initDrag = own.drag;
  initAngularDrag = own.angularDrag;
  initMaxAngularVelocity = own.maxAngularVelocity;
}

void Strada_TrafficCar::MakeTriggerVolume() {
  // Wakes once placed and sized, so the body's shape is built once with the trigger in it.
  engine::ActivationBatch batch(engine::Engine::Get());
  const engine::Transform& body = bodyCollider->transform();
  engine::GameObject* volume = engine::CreateObject("TriggerVolume", &transform());
  volume->transform().SetPositionAndRotation(bodyCollider->bounds().center, body.rotation());
  volume->transform().SetLocalScale(body.localScale());
  const engine::Vec3 size = bodyCollider->size();
  const engine::Vec3 centre = bodyCollider->center();
  auto* trigger = volume->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  // The car's own length plus three more lengths ahead, half a width wider on each side.
  trigger->SetSize({1.5f * size.x, size.y, 4.0f * size.z});
  // A body 2 wide and 4 long gets a trigger 3 wide and 16 long. Its centre lies 6 ahead of the
  // body's, so it spans from 2 behind to 14 ahead in local units.
  trigger->SetCenter({centre.x, 0.0f, centre.z + 1.5f * size.z});
  triggerCollider = trigger;
}

// The batch delays waking until the fields are set; playOnAwake acts on waking and needs the clip
// and loop flag by then.
void Strada_TrafficCar::MakeEngineSound() {
  engine::ActivationBatch batch(engine::Engine::Get());
  engine::GameObject* holder = engine::CreateObject("Engine Sound", &transform());
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->spatialBlend = 1.0f;
  source->minDistance = 2.0f;
  source->maxDistance = 5.0f;
  source->volume = 1.0f;
  source->clip = engineSound;
  source->loop = true;
  source->playOnAwake = true;
  source->pitch = 1.5f;
  engineSoundSource = source;
}

// The recursive call covers the trigger's object too, so the volume gets its own layer afterwards;
// the other way round it would be overwritten.
void Strada_TrafficCar::PutOnLayers() {
  gameObject().SetLayerRecursively(TrafficBody::Layer());
  if (triggerCollider) triggerCollider->gameObject().SetLayer(WorldLayers::kTrafficCarVolume);
}

void Strada_TrafficCar::Start() {
  if (getInitLaneManually) {
    if (Strada_TrafficPooling* pool = Pool()) currentLine = pool->NearestLane(transform().position().x);
  }
  // Also covers a missing pool, for which LaneCount gives 0.
  if (LaneCount() <= 3) doChangeLanes = false;
  engine::Random& rng = engine::Rng();
  changeRate = rng.Range(2.0f, 5.0f);
  // The random interval keeps cars that start together from changing lanes together.
  nextChange = Now() + changeRate;
  changeSpeed = rng.Range(0.7f, 1.6f);
}

// Undoes what a wreck or a crash left behind: particles, flags, leftover motion, released
// constraints and the wreck layer. Spawn protection restarts at 0, so bumps right after placing do
// not immobilize the car.
void Strada_TrafficCar::OnReAligned() {
  SetCrashParticles(false);
  if (GameManager* game = GameManager::Instance) maximumSpeed = static_cast<float>(game->trafficSpeed);
  engine::Random& rng = engine::Rng();
  changeRate = rng.Range(1.0f, 5.0f);
  nextChange = Now() + changeRate;
  changeSpeed = rng.Range(0.7f, 1.6f);
  stuckTime = 0.0f;
  immobilized = false;
  spawnProtection = 0.0f;
  if (rigid) {
    rigid->SetVelocity(engine::Vec3(0.0f));
    rigid->SetAngularVelocity(engine::Vec3(0.0f));
  }
  proximityAlert = false;
  playerDidCollide = false;
  if (rigid) rigid->SetConstraints(TrafficBody::kDrivingConstraints);
  if (bodyCollider) {
    bodyCollider->SetEnabled(true);
    bodyCollider->gameObject().SetLayer(WorldLayers::kTrafficCar);
  }
}

void Strada_TrafficCar::Update() {
  if (playerDidCollide) return;
  GameManager* game = GameManager::Instance;
  // Compares states instead of waiting for an event. A wrecked car has already returned above, so
  // it keeps its weights until OnReAligned clears the flag and the next Update notices the
  // difference.
  if (game && game->playerSuperBoost != isPlayerSuperBoost) PlayerSuperBoost(game->playerSuperBoost);
  ProximityCheck();
  StuckCheck();
  spawnProtection += engine::Engine::Get().clock().deltaTime();
  if (doChangeLanes && !immobilized) ChangeLane();
}

// The sphere has radius 1 and sits 6 ahead of the body's position, so it covers roughly 5 to 7
// ahead. The alert is worked out anew on each call and is read by SteerSpeed.
void Strada_TrafficCar::ProximityCheck() {
  if (!bodyCollider) return;
  const engine::Vec3 ahead = bodyCollider->transform().position() + transform().forward() * kLookAhead;
  const auto mask = static_cast<uint32_t>(trafficCarLayerMask | playerLayerMask);
  // The forward volume encloses the sphere, so what the step found in it are the only
  // candidates: no search of the world for each car each frame.
  if (triggerCollider) {
    engine::Physics::OverlapSphereWithin(*triggerCollider, ahead, kLookAheadRadius, overlaps_, mask);
  } else {
    engine::Physics::OverlapSphere(ahead, kLookAheadRadius, overlaps_, mask);
  }
  proximityAlert = false;
  for (engine::Collider* other : overlaps_) {
    if (other != bodyCollider.get()) proximityAlert = true;
  }
}

// The time must be unbroken: one frame back within the limit resets it. A car turned sideways for
// more than 1.25 s is taken off the road.
void Strada_TrafficCar::StuckCheck() {
  if (std::fabs(transform().forward().x) <= kStuckSideways) {
    stuckTime = 0.0f;
    return;
  }
  stuckTime += engine::Engine::Get().clock().deltaTime();
  if (stuckTime <= kStuckSeconds) return;
  // Back to the origin: the pool re-places it once the camera is 15 past it.
  stuckTime = 0.0f;
  gameObject().SetActive(false);
  transform().SetPosition(engine::Vec3(0.0f));
}

void Strada_TrafficCar::ChangeLane() {
  const float now = Now();
  if (now <= nextChange || changingBusy) return;
  // Set before the draw, so a car that decides to keep its lane also waits a full interval before
  // the next try.
  nextChange = now + changeRate;
  engine::Random& rng = engine::Rng();
  if (rng.Value() < kKeepLaneChance) return;
  currentLine = TrafficLanes::ChangeTarget(LaneCount(), currentLine, rng.Value());
  // Stays set until FollowLane arrives or a collision breaks the change off, and holds back
  // further changes meanwhile.
  changingBusy = true;
}

void Strada_TrafficCar::FixedUpdate() {
  if (playerDidCollide || !rigid) return;
  const float dt = engine::Engine::Get().clock().fixedDeltaTime();
  SteerSpeed(dt);
  if (changingBusy) FollowLane(dt);
}

// While slowed, the wanted speed loses a share dt per step: at 0.02 s, 28 drops to 27.44, then to
// about 26.9. Once clear it jumps back to the maximum, but the body closes only 6% of the gap per
// step (3 * 0.02), so the car still picks up gradually. Spin is damped faster, by 20% per step.
void Strada_TrafficCar::SteerSpeed(float dt) {
  GameManager* game = GameManager::Instance;
  const bool multiplierRuns = game && game->bonusMultiplier > 1;
  const bool slowDown = proximityAlert || immobilized || multiplierRuns;
  const float speed = slowDown ? engine::Lerp(desiredSpeed, 0.0f, dt) : maximumSpeed;
  desiredSpeed = speed;
  rigid->SetVelocity(engine::Slerp(rigid->velocity(), transform().forward() * speed, 3.0f * dt));
  rigid->SetAngularVelocity(engine::Slerp(rigid->angularVelocity(), engine::Vec3(0.0f), 10.0f * dt));
}

// Moves sideways at a constant rate until within 0.1 of the lane's centre. The band is 0.2 wide
// and the largest step at 0.02 s is 0.032 (1.6 * 0.02), so the car does not hop over it and swing
// back and forth.
void Strada_TrafficCar::FollowLane(float dt) {
  const engine::Vec3 position = rigid->position();
  const float laneX = LaneX(currentLine);
  const engine::Vec3 step = engine::axis::right * (changeSpeed * dt);
  if (position.x < laneX - 0.1f) {
    rigid->MovePosition(position + step);
  } else if (position.x > laneX + 0.1f) {
    rigid->MovePosition(position - step);
  } else {
    changingBusy = false;
  }
}

// A lane change broken off by traffic or a solid obstacle is handled before the wreck test, so it
// applies to wrecked cars as well. Outside a super boost a hit by the player only immobilizes the
// car; inside one it wrecks it first.
void Strada_TrafficCar::OnCollisionEnter(const engine::Collision& collision) {
  const int otherLayer = collision.gameObject ? collision.gameObject->layer() : -1;
  if (changingBusy && (otherLayer == WorldLayers::kTrafficCar || otherLayer == WorldLayers::kSolidRoadBlocking)) {
    changingBusy = false;
    nextChange = Now() + changeRate;
  }
  if (playerDidCollide) return;
  const bool hitByPlayer = otherLayer == WorldLayers::kPlayerCar;
  if (hitByPlayer && bodyCollider && bodyCollider->gameObject().layer() == WorldLayers::kWreckedTraffic) return;
  GameManager* game = GameManager::Instance;
  if (game && game->playerSuperBoost && hitByPlayer) WreckByPlayer();
  ImmobilizeAfterSpawnProtection();
}

// Relies on the caller having checked that the GameManager exists.
void Strada_TrafficCar::WreckByPlayer() {
  GameManager& game = *GameManager::Instance;
  // Comes before the throw, because it lifts the driving constraints that would hold the body
  // back.
  MarkWrecked();
  if (game.bonusMultiplier < 2) {
    WreckThrow::Rammed(*rigid, transform().right());
  } else {
    game.CoinSource(transform().position());
    // A velocity change ignores mass: the car is flung back along -z at 500 whatever it weighs.
    rigid->AddForce(engine::axis::forward * -500.0f, engine::ForceMode::VelocityChange);
  }
  if (isGolden) {
    // Cleared before paying, so one golden car gives the multiplier bonus once.
    isGolden = false;
    game.MultiplierBonus();
    if (auto* golden = gameObject().GetComponent<GoldenCar>()) golden->PlayerHitMe();
  }
  game.AddDuration(isCop);
}

engine::Vec3 Strada_TrafficCar::worldPosition() const { return transform().position(); }

// Wrecks the car as a ram does, but without the coins, bonus or added duration of WreckByPlayer. A
// car already wrecked is left alone.
void Strada_TrafficCar::Bombed(const engine::Vec3& pos) {
  if (playerDidCollide) return;
  MarkWrecked();
  if (rigid) WreckThrow::Blasted(*rigid, pos);
  ImmobilizeAfterSpawnProtection();
}

void Strada_TrafficCar::MarkWrecked() {
  playerDidCollide = true;
  if (bodyCollider) bodyCollider->gameObject().SetLayer(WorldLayers::kWreckedTraffic);
  if (rigid) rigid->SetConstraints(engine::RigidbodyConstraints::None);
  SetCrashParticles(true);
}

// The protection time counts up from 0 in Update: a bump at 0.3 s leaves the car driving, one at
// 0.6 s makes it coast to a stop through SteerSpeed.
void Strada_TrafficCar::ImmobilizeAfterSpawnProtection() {
  if (!immobilized && spawnProtection >= kSpawnProtection) immobilized = true;
}

// Swaps the body's whole set of weights, so lasting changes made to them elsewhere are lost at the
// next switch.
void Strada_TrafficCar::PlayerSuperBoost(bool status) {
  isPlayerSuperBoost = status;
  playerDidCollide = false;
  if (!rigid) return;
  (status ? TrafficBody::kSuperBoost : BodyWeights{initMass, initDrag, initAngularDrag, initMaxAngularVelocity}).ApplyTo(*rigid);
}

void Strada_TrafficCar::SetCrashParticles(bool on) {
  if (crashParticles) crashParticles->SetActive(on);
}

// The lookup is repeated until a pool is found, then the stored reference is used.
Strada_TrafficPooling* Strada_TrafficCar::Pool() {
  if (!Strada_TrafficPoolingInstance) Strada_TrafficPoolingInstance = Strada_TrafficPooling::Instance();
  return Strada_TrafficPoolingInstance.get();
}

int Strada_TrafficCar::LaneCount() {
  Strada_TrafficPooling* pool = Pool();
  return pool ? static_cast<int>(pool->lines.size()) : 0;
}

// An unusable lane yields the car's own x, so FollowLane finds no distance left to cover and ends
// the change.
float Strada_TrafficCar::LaneX(int lane) {
  Strada_TrafficPooling* pool = Pool();
  if (!pool || lane < 0 || lane >= static_cast<int>(pool->lines.size()) || !pool->lines[static_cast<size_t>(lane)]) {
    return transform().position().x;
  }
  return pool->lines[static_cast<size_t>(lane)]->position().x;
}
