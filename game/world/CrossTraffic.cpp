/*
 * Drives a car across the road by steering its rigidbody's velocity, and starts it again when it
 * passes the goal or its timer runs out. Update handles restarts, the meeting with the player and
 * changes of super boost; FixedUpdate drives. playerDidCollide switches between driving and wreck:
 * a player hit or Bombed sets it, which stops the drive and leaves the body to physics, and Reset
 * or PlayerSuperBoost clears it. Awake must read the body's own weights before any super-boost
 * weights go on, because those are what PlayerSuperBoost puts back.
 */
#include "game/world/CrossTraffic.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/WorldLayers.h"
#include "game/world/BodyWeights.h"
#include "game/world/RoadEvents.h"
#include "game/world/TrafficBody.h"
#include "game/world/WreckThrow.h"

namespace {

constexpr float kMinSpeed = 10.0f;
constexpr float kMaxSpeed = 20.0f;
constexpr float kWreckedFor = 2.0f;  // super-boost wreck: seconds until it starts again
constexpr float kKnockedFor = 10.0f;  // plain crash
constexpr float kSpawnProtection = 0.5f;
constexpr float kMetReach = 20.0f;  // metres sideways within which the car counts as met

float Now() { return engine::Engine::Get().clock().time(); }

}  // namespace

void CrossTraffic::Awake() {
  startPos = transform().localPosition();
  startRot = transform().localRotation();
  // The mirror point: a start at x = 30.4 gives -30. A start that rounds to 0 leaves only the
  // timer to end a crossing.
  goalX = -engine::RoundToInt(startPos.x);
  SetUpBody();
  if (GameManager::Instance && GameManager::Instance->playerSuperBoost) PlayerSuperBoost(true);
  FindParts();
  if (rb) rb->SetConstraints(TrafficBody::kDrivingConstraints);
  gameObject().SetLayerRecursively(TrafficBody::Layer());
}

void CrossTraffic::SetUpBody() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  if (!rb) return;
  const BodyWeights own = TrafficBody::SetUpForDriving(*rb);
  initMass = own.mass;
  initDrag = own.drag;
  initAngularDrag = own.angularDrag;
  initMaxAngularVelocity = own.maxAngularVelocity;
}

void CrossTraffic::FindParts() {
  if (!bodyCollider) bodyCollider = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
  if (!crashParticles) crashParticles = gameObject().FindChild("CrashParticles");
}

void CrossTraffic::OnEnable() {
  speed = engine::Rng().Range(kMinSpeed, kMaxSpeed);
  resetTime = Now() + timer;
}

void CrossTraffic::OnDisable() { transform().SetLocalPosition(startPos);
  transform().SetLocalRotation(startRot); }

void CrossTraffic::Reset() {
  speed = engine::Rng().Range(kMinSpeed, kMaxSpeed);
  resetTime = Now() + timer;
  transform().SetLocalPosition(startPos);
  transform().SetLocalRotation(startRot);
  SetCrashParticles(false);
  immobilized = false;
  spawnProtection = 0.0f;
  metThisCrossing_ = false;
  if (rb) {
    rb->SetVelocity(engine::Vec3(0.0f));
    rb->SetAngularVelocity(engine::Vec3(0.0f));
  }
  playerDidCollide = false;
  if (rb) rb->SetConstraints(TrafficBody::kDrivingConstraints);
  if (bodyCollider) {
    bodyCollider->SetEnabled(true);
    bodyCollider->gameObject().SetLayer(WorldLayers::kTrafficCar);
  }
}

void CrossTraffic::Update() {
  // This runs before the wreck test below, so a wreck is restarted too, by its timer or early if
  // it is thrown past the goal.
  if (Now() > resetTime || CrossingDone()) Reset();
  WatchForThePlayer();
  if (playerDidCollide) return;
  GameManager* game = GameManager::Instance;
  // Reached only by a car that is not wrecked: PlayerSuperBoost clears playerDidCollide and would
  // set a wreck driving again. A boost change during a wreck is taken up after Reset.
  if (game && isPlayerSuperBoost != game->playerSuperBoost) PlayerSuperBoost(game->playerSuperBoost);
  spawnProtection += engine::Engine::Get().clock().deltaTime();
}

bool CrossTraffic::CrossingDone() const {
  const float x = transform().position().x;
  const float goal = static_cast<float>(goalX);
  return (goalX > 0 && x > goal) || (goalX < 0 && x < goal);
}

// Counted once a crossing, when the player's car drives past it near the road.
void CrossTraffic::WatchForThePlayer() {
  GameManager* game = GameManager::Instance;
  if (metThisCrossing_ || playerDidCollide || !game || !game->getPlayer() || game->gameOver) return;
  const engine::Vec3 car = game->getPlayerPos();
  const engine::Vec3 self = transform().position();
  // A crossing car that is too far to the side leaves the flag unset and is tested again next
  // frame: at 24 m it does not count yet, but it does once its drive brings it within 20.
  if (car.z < self.z || std::fabs(car.x - self.x) > kMetReach) return;
  metThisCrossing_ = true;
  RoadEvents::OnCrossingCarMet.Invoke();
}

void CrossTraffic::FixedUpdate() {
  if (playerDidCollide || !rb) return;
  const float dt = engine::Engine::Get().clock().fixedDeltaTime();
  // Closes a share of the gap each step, 0.06 for a step of 0.02 s, so a bumped car eases back to
  // its course instead of snapping to it.
  rb->SetVelocity(engine::Slerp(rb->velocity(), transform().forward() * speed, 3.0f * dt));
  rb->SetAngularVelocity(engine::Slerp(rb->angularVelocity(), engine::Vec3(0.0f), 10.0f * dt));
}

void CrossTraffic::OnCollisionEnter(const engine::Collision& collision) {
  const int layer = collision.gameObject ? collision.gameObject->layer() : -1;
  const bool player = layer == WorldLayers::kPlayerCar;
  if (playerDidCollide) return;
  // PlayerSuperBoost clears playerDidCollide but not the wrecked layer, so this still keeps such a
  // body from being wrecked twice by the player.
  if (player && bodyCollider && bodyCollider->gameObject().layer() == WorldLayers::kWreckedTraffic) return;
  if (layer == WorldLayers::kInstantKill) {
    Reset();
    return;
  }
  if (player && GameManager::Instance) {
    playerDidCollide = true;
    if (GameManager::Instance->playerSuperBoost) {
      WreckedInBoost();
    } else {
      KnockedOutsideBoost();
    }
  }
  if (!immobilized && spawnProtection >= kSpawnProtection) immobilized = true;
}

void CrossTraffic::WreckedInBoost() {
  GameManager& game = *GameManager::Instance;
  resetTime = Now() + kWreckedFor;
  // The driving constraints have to come off before the push, or they would limit the throw.
  MarkWrecked();
  if (rb && game.bonusMultiplier > 1) {
    game.CoinSource(transform().position());
    rb->AddForce(engine::axis::forward * -500.0f, engine::ForceMode::VelocityChange);
  } else if (rb) {
    WreckThrow::Rammed(*rb, transform().right());
  }
  game.AddDuration(false);
}

// A plain crash: it falls about freely until its timer starts it again.
void CrossTraffic::KnockedOutsideBoost() {
  resetTime = Now() + kKnockedFor;
  if (rb) {
    rb->SetUseGravity(true);
    rb->SetConstraints(engine::RigidbodyConstraints::None);
  }
  SetCrashParticles(true);
}

void CrossTraffic::MarkWrecked() {
  if (bodyCollider) bodyCollider->gameObject().SetLayer(WorldLayers::kWreckedTraffic);
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::None);
  SetCrashParticles(true);
}

// Unlike a player hit, a blast leaves resetTime alone: the car comes back with what remains of its
// running timer.
void CrossTraffic::Bombed(const engine::Vec3& pos) {
  if (playerDidCollide) return;
  playerDidCollide = true;
  MarkWrecked();
  if (rb) WreckThrow::Blasted(*rb, pos);
  if (!immobilized && spawnProtection >= kSpawnProtection) immobilized = true;
}

void CrossTraffic::PlayerSuperBoost(bool status) {
  isPlayerSuperBoost = status;
  playerDidCollide = false;
  if (!rb) return;
  (status ? TrafficBody::kSuperBoost : BodyWeights{initMass, initDrag, initAngularDrag, initMaxAngularVelocity}).ApplyTo(*rb);
}

void CrossTraffic::SetCrashParticles(bool on) {
  if (crashParticles) crashParticles->SetActive(on);
}

bool CrossTraffic::Sight(Sighting& out) const {
  if (playerDidCollide || !bodyCollider || !gameObject().activeInHierarchy()) return false;
  const engine::Bounds bounds = bodyCollider->bounds();
  out = {bounds.center, rb ? rb->velocity() : engine::Vec3(0.0f), bounds.extents, SightRole::Car};
  return true;
}
