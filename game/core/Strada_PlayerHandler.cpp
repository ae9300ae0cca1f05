/*
 * Tracks the player's car through one run: Update turns speed, position and boost state into score
 * and streak timers, while the fixed step casts a ray to each side to detect overtakes. The
 * endings, whether by crash, kill zone, expired clock or goal line, all pass through EndRun, whose
 * gameOver flag lets it act once. Near misses and wrecked traffic extend the same combo, which a
 * timeout or a hard impact clears. Static events announce spawn, near misses and the end to other
 * objects, and GameManager, where present, holds the run-wide flags.
 */
#include "game/core/Strada_PlayerHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/ClipLibrary.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/CarCopy.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/TrafficTarget.h"
#include "game/core/WorldLayers.h"

engine::Event<Strada_PlayerHandler*> Strada_PlayerHandler::OnPlayerSpawned;
engine::Event<Strada_PlayerHandler*, int, Side> Strada_PlayerHandler::OnNearMiss;
engine::Event<Strada_PlayerHandler*> Strada_PlayerHandler::OnPlayerDied;

namespace {

constexpr float kSideRayLength = 2.0f;
constexpr float kComboTimeout = 1.8f;
constexpr float kCopBonus = 30.0f;
constexpr float kNearMissBase = 50.0f;
constexpr float kScorePerKmhSecond = 0.05f;
// Reset-to-road limits.
constexpr float kStalledKmh = 5.0f;
constexpr float kRoadHalfWidth = 20.0f;
constexpr float kRoadHeight = 15.0f;

const Strada_StradaProperties& Tuning() { return Strada_StradaProperties::Instance(); }

float FrameTime() { return engine::Engine::Get().clock().deltaTime(); }

}  // namespace

// Without a play-scene handler this is false, so nothing is scored.
bool Strada_PlayerHandler::gameStarted() const {
  const Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance();
  return flow && flow->gameStarted;
}

int Strada_PlayerHandler::minimumSpeedForGainScore() const { return Tuning()._minimumSpeedForGainScore; }

int Strada_PlayerHandler::minimumSpeedForHighSpeed() const { return Tuning()._minimumSpeedForHighSpeed; }

void Strada_PlayerHandler::Awake() {
  // The longest traffic car name fits, so recording the car a ray touches never allocates.
  currentTrafficCarNameLeft.reserve(64);
  currentTrafficCarNameRight.reserve(64);
  // Outside a play scene (the garage shows the same car models) there is no run.
  if (!Strada_GamePlayHandler::Instance()) {
    SetEnabled(false);
    return;
  }
  carController = gameObject().GetComponentInParent<engine::VehicleController>();
  rigid = gameObject().GetComponent<engine::Rigidbody>();
  if (rigid) rigid->SetDrag(0.0f);
  PutOnLayerOfPlayer();
  // Rounded to whole metres; the distance driven and the goal line are both measured from here.
  startZ = engine::RoundToInt(transform().position().z);
  if (GameManager::Instance) GameManager::Instance->startZ = startZ;
}

// Moves the objects of all box colliders on the car and its children; other collider shapes keep
// their layer.
void Strada_PlayerHandler::PutOnLayerOfPlayer() {
  std::vector<engine::BoxCollider*> boxes;
  gameObject().GetComponentsInChildren(boxes);
  for (engine::BoxCollider* box : boxes) box->gameObject().SetLayer(WorldLayers::kPlayerCar);
}

void Strada_PlayerHandler::OnEnable() {
  // Announced first: the play-scene handler answers by taking control away until the countdown
  // ends.
  OnPlayerSpawned.Invoke(this);
  if (carController && !carController->engineRunning) carController->StartEngine();
  // Enabling can happen more than once, but the horn source is made only the first time.
  if (!hornSource) CreateHornSource();
  if (GameManager::Instance) GameManager::Instance->playerGO = &gameObject();
  if (auto* copy = gameObject().GetComponent<CarCopy>()) copy->Send();
}

void Strada_PlayerHandler::CreateHornSource() {
  const std::string& clip = Tuning().hornClip;
  engine::AudioSource* source =
      Strada_CreateAudioSource::NewAudioSource(gameObject(), "Horn", 10.0f, 100.0f, 1.0f, ClipLibrary::Get(clip), true, false, false);
  hornSource = source;
}

void Strada_PlayerHandler::Start() {
  // The vehicle controller adds its body in its own Awake, which may come after ours.
  if (!rigid) {
    rigid = gameObject().GetComponent<engine::Rigidbody>();
    if (rigid) rigid->SetDrag(0.0f);
  }
}

void Strada_PlayerHandler::Update() {
  speed = carController ? carController->speed() : 0.0f;
  distance = (transform().position().z - static_cast<float>(startZ)) / 1000.0f;
  // Speed and distance above stay current before the start and after the end; all that follows
  // belongs to the live run. TickTimeAttack may end the run partway through this list, so the
  // later checks guard themselves.
  if (gameOver || !gameStarted()) return;
  const float dt = FrameTime();
  ScoreFromSpeed(dt);
  CountBoostSeconds(dt);
  CountOncomingSeconds(dt);
  TickTimeAttack(dt);
  TickCombo(dt);
  StatusCheck();
  CheckGoalLine();
}

// At 120 km/h this earns 6 points a second, whatever the frame rate; below the minimum speed it
// earns nothing.
void Strada_PlayerHandler::ScoreFromSpeed(float dt) {
  if (speed >= static_cast<float>(minimumSpeedForGainScore())) score += speed * (dt * kScorePerKmhSecond);
}

// The current streak restarts when the boost ends, while the total keeps growing over the run.
void Strada_PlayerHandler::CountBoostSeconds(float dt) {
  if (GameManager::Instance && GameManager::Instance->playerSuperBoost) {
    boostSecondsCurrent += dt;
    boostSecondsTotal += dt;
  } else {
    boostSecondsCurrent = 0.0f;
  }
}

// Half the high-speed limit is enough here. On two-way stages x at or below zero is the oncoming
// side; leaving it or slowing down ends the current streak but keeps the total.
void Strada_PlayerHandler::CountOncomingSeconds(float dt) {
  const bool fastEnough = speed >= static_cast<float>(minimumSpeedForHighSpeed()) * 0.5f;
  const bool twoWay = GameManager::Instance && GameManager::Instance->twoWay;
  if (fastEnough && transform().position().x <= 0.0f && twoWay) {
    opposideDirectionCurrent += dt;
    opposideDirectionTotal += dt;
  } else {
    opposideDirectionCurrent = 0.0f;
  }
}

void Strada_PlayerHandler::TickTimeAttack(float dt) {
  GameManager* manager = GameManager::Instance;
  if (!manager || !manager->timeAttack) return;
  if (timeLeft > 0.0f) timeLeft -= dt;
  // A clock landing exactly on zero has run out too, or the run would never end.
  if (timeLeft > 0.0f) return;
  // A frame of 0.016 s with 0.01 s left would leave -0.006, so the clock is set back to zero.
  timeLeft = 0.0f;
  const engine::Template& explosion = Strada_StradaProperties::Instance().explosionEffect;
  if (explosion) explosion.Instantiate(transform().position(), transform().rotation());
  MakeKinematic();
  // Set before OnGameOver, so the cause is already known when the end is announced.
  manager->timesUp = true;
  OnGameOver(0.0f);
}

// Each combo step resets comboTime, so the combo lasts as long as the steps come less than 1.8 s
// apart.
void Strada_PlayerHandler::TickCombo(float dt) {
  comboTime += dt;
  if (comboTime >= kComboTimeout) combo = 0;
}

void Strada_PlayerHandler::StatusCheck() {
  // A kinematic body means the run was ended by a crash or the clock, and that car must stay where
  // it stopped.
  if (!rigid || rigid->isKinematic()) return;
  const Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance();
  if (flow && !flow->gameStarted) return;
  const engine::Vec3 p = transform().position();
  const bool offRoad = std::abs(p.x) > kRoadHalfWidth || std::abs(p.y) > kRoadHeight;
  if (speed >= kStalledKmh && !offRoad) return;
  // Stalled or off the road: back to the middle, 5 m on, rolling.
  transform().SetPositionAndRotation({0.0f, 2.0f, p.z + 5.0f}, engine::kIdentity);
  rigid->SetAngularVelocity(engine::Vec3(0.0f));
  // 20 m/s is 72 km/h, well above the 5 km/h stall limit, so the car does not count as stalled
  // again straight away.
  rigid->SetVelocity({0.0f, 0.0f, 20.0f});
}

void Strada_PlayerHandler::CheckGoalLine() {
  GameManager* manager = GameManager::Instance;
  // A goal position below 1 means the stage has no goal line. The gameOver test matters because
  // the clock may have run out earlier in the same frame.
  if (!manager || manager->goalLinePos < 1 || manager->goal || gameOver) return;
  if (transform().position().z - static_cast<float>(startZ) < static_cast<float>(manager->goalLinePos)) return;
  manager->goal = true;
  OnGoal(0.0f);
}

void Strada_PlayerHandler::FixedUpdate() {
  if (!gameOver && gameStarted()) NearMissCheck();
}

void Strada_PlayerHandler::NearMissCheck() {
  // No near misses during a super boost; the records wait for it to end.
  if (GameManager::Instance && GameManager::Instance->playerSuperBoost) return;
  const engine::Vec3 right = transform().right();
  CheckSide(currentTrafficCarNameLeft, -right, Side::Left);
  CheckSide(currentTrafficCarNameRight, right, Side::Right);
}

// The record remembers what the ray last touched. While a car is alongside, each step only
// refreshes it; the first step with no hit settles it and clears it, so one overtake counts once
// however many steps it took.
void Strada_PlayerHandler::CheckSide(std::string& record, const engine::Vec3& direction, Side side) {
  const engine::Vec3 origin = carController ? carController->CenterOfMassPoint() : transform().position();
  engine::RaycastHit hit;
  // Trigger volumes count as touching nothing.
  const uint32_t mask = static_cast<uint32_t>(Tuning().trafficCarsLayer);
  if (engine::Physics::Raycast(origin, direction, hit, kSideRayLength, mask, engine::QueryTriggers::Ignore)) {
    // The collider may sit on a child object, so the body's object is preferred for the name and
    // the TrafficTarget lookup.
    engine::GameObject& touched = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    record = touched.name();
    const TrafficTarget* car = touched.GetComponent<TrafficTarget>();
    nearMissedCop = car && car->isPolice();
    return;
  }
  if (record.empty()) return;
  // The car just left the ray: a near miss if we passed it fast enough.
  if (speed > static_cast<float>(minimumSpeedForGainScore())) CountNearMiss(side);
  record.clear();
  nearMissedCop = false;
}

// The combo is raised before the points are worked out. A first miss gives 3/1.5 = 2 only at combo
// 3; at combo 1 the factor is clamped up to 1, for 50 points. At combo 3 with multiplier 2 and a
// police car the sum is 30 + 50 * 2 * 2 = 230. The factor stops at 20, reached at combo 30, and
// the police bonus is never multiplied.
void Strada_PlayerHandler::CountNearMiss(Side side) {
  GameManager* manager = GameManager::Instance;
  if (nearMissedCop) nearMissedCops = engine::SaturatingAdd(nearMissedCops, 1);
  nearMisses = engine::SaturatingAdd(nearMisses, 1);
  if (manager) manager->AddMeter();
  combo = engine::SaturatingAdd(combo, 1);
  // The first step of a combo does not fill the manual boost meter; the second and later ones do.
  if (combo >= 2 && manager) manager->AddManualBoostMeter();
  comboTime = 0.0f;
  const float multiplier = manager ? static_cast<float>(manager->bonusMultiplier) : 1.0f;
  const float comboFactor = std::clamp(static_cast<float>(combo) / 1.5f, 1.0f, 20.0f);
  const int points = static_cast<int>((nearMissedCop ? kCopBonus : 0.0f) + kNearMissBase * comboFactor * multiplier);
  score += static_cast<float>(points);
  OnNearMiss.Invoke(this, points, side);
}

// The order of the tests sets the rules: kill zones come before the super boost check, so they end
// the run even during a boost, while other impacts are ignored then. A hard impact with anything
// clears the combo, but only traffic ends the run.
void Strada_PlayerHandler::OnCollisionEnter(const engine::Collision& collision) {
  // The car ends its run once; later contacts of the wreck decide nothing.
  if (gameOver || !collision.gameObject) return;
  const int layer = collision.gameObject->layer();
  if (layer == WorldLayers::kWreckedTraffic) return;
  if (layer == WorldLayers::kInstantKill) {
    if (GameManager::Instance) GameManager::Instance->killedByDestroyer = true;
    MakeKinematic();
    OnGameOver(0.0f);
    return;
  }
  if (GameManager::Instance && GameManager::Instance->playerSuperBoost) return;
  if (!IsHardImpact(collision)) return;
  combo = 0;
  // The layer is an index and the tuning value a bit mask: layer 9 becomes 512. Equality holds
  // only if the mask names that single layer.
  if ((1 << layer) == Tuning().trafficCarsLayer) {
    MakeKinematic();
    OnGameOver(0.0f);
  }
}

// Looks at the first and last contact only; a single contact serves as both. With level normals f
// is 1, and the full closing speed along the normal is held against the threshold.
bool Strada_PlayerHandler::IsHardImpact(const engine::Collision& collision) const {
  if (collision.contacts.empty()) return false;
  const engine::Vec3 up = transform().up();
  const engine::Vec3 n0 = collision.contacts.front().normal;
  const engine::Vec3 n1 = collision.contacts.back().normal;
  // Contacts facing up or down (landing, scraping the road) weigh less.
  const float f = 1.0f - (std::abs(glm::dot(up, n1)) + std::abs(glm::dot(up, n0)));
  const engine::Vec3 v = collision.relativeVelocity * f;
  const float threshold = static_cast<float>(Tuning()._minimumCollisionForGameOver);
  return std::abs(glm::dot(n1, v)) >= threshold || std::abs(glm::dot(n0, v)) >= threshold;
}

// The delay is ignored here and in OnGoal; the run ends at once.
void Strada_PlayerHandler::OnGameOver(float /*delayTime*/) { EndRun(true); }

void Strada_PlayerHandler::OnGoal(float /*delayTime*/) { EndRun(false); }

void Strada_PlayerHandler::EndRun(bool explode) {
  if (gameOver) return;
  // Listeners run before gameOver is set and before GameManager is told, so they still see the car
  // as live.
  OnPlayerDied.Invoke(this);
  gameOver = true;
  if (GameManager::Instance) GameManager::Instance->GameOver(explode);
  if (carController) {
    carController->SetCanControl(false);
    carController->KillEngine();
  }
}

void Strada_PlayerHandler::InstaKill() {
  // Checked here as well as in EndRun, because the kill flag and the frozen body must not be
  // applied to a run that has already ended.
  if (gameOver) return;
  if (GameManager::Instance) GameManager::Instance->killedByDestroyer = true;
  MakeKinematic();
  OnGameOver(0.0f);
}

void Strada_PlayerHandler::MakeKinematic() {
  if (rigid) rigid->SetKinematic(true);
}

// Extends the same combo as a near miss, but gives no points and counts no miss.
void Strada_PlayerHandler::WreckedTraffic() {
  combo = engine::SaturatingAdd(combo, 1);
  if (combo >= 2 && GameManager::Instance) GameManager::Instance->AddManualBoostMeter();
  comboTime = 0.0f;
}

void Strada_PlayerHandler::AddTime(float add) {
  // A clock that has run out cannot be revived.
  if (!GameManager::Instance || !GameManager::Instance->timeAttack || timeLeft <= 0.0f) return;
  // With a limit of 60, adding 15 to 50 gives 60.
  timeLeft = std::min(timeLeft + add, static_cast<float>(timeLeftMax));
}

void Strada_PlayerHandler::Kick(int force) {
  // Pushes along the world's forward axis, not the car's. The velocity change ignores mass, so a
  // force of 5 adds 5 m/s.
  if (rigid) rigid->AddForce(engine::axis::forward * static_cast<float>(force), engine::ForceMode::VelocityChange);
}

void Strada_PlayerHandler::GotHit() {
  if (!rigid) return;
  // Each hit costs a tenth of the speed: 30 m/s becomes 27.
  rigid->SetVelocity(rigid->velocity() * 0.9f);
  // Without a GameManager the fallback level is one that gets no shove.
  const LevelName level = GameManager::Instance ? GameManager::Instance->currentLevel : LevelName::MotorBay;
  if (level != LevelName::ChopperChase && level != LevelName::DuskAndDawn) return;
  // Successive hits shove the car alternately, left first.
  hitDir = -hitDir;
  const float dir = static_cast<float>(hitDir);
  // The spin is relative to the car, while the push below, 5 m/s sideways and 1 m/s up, is along
  // world axes.
  rigid->AddRelativeTorque({0.0f, 2.0f * dir, 0.0f}, engine::ForceMode::VelocityChange);
  rigid->AddForce({5.0f * dir, 1.0f, 0.0f}, engine::ForceMode::VelocityChange);
}
