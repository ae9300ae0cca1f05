/*
 * Keeps the object's weight in step with the player's super boost and settles its one collision
 * with the car. Start records the body's own values, and Update swaps them for the light ones and
 * back whenever the game's boost flag changes. OnCollisionEnter sets playerDidCollide, after which
 * Update leaves the weight alone and further contacts are ignored.
 */
#include "game/world/PlayerObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/WorldLayers.h"
#include "game/world/BodyWeights.h"
#include "game/world/BoxSight.h"
#include "game/world/RoadEvents.h"

namespace {
constexpr int kBoostPoints = 5;
constexpr BodyWeights kFlung{0.05f, 0.02f, 0.05f, 20.0f};  // what the boosting car knocks away
}  // namespace

void PlayerObstacle::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  colli = gameObject().GetComponent<engine::BoxCollider>();
  // Recorded before a boost already under way is applied, or the light values would be restored as
  // the object's own.
  if (rb) {
    initMass = rb->mass();
    initDrag = rb->drag();
    initAngularDrag = rb->angularDrag();
    initMaxAngularVelocity = rb->maxAngularVelocity();
  }
  if (GameManager::Instance && GameManager::Instance->playerSuperBoost) PlayerSuperBoost(true);
}

void PlayerObstacle::Update() {
  const GameManager* game = GameManager::Instance;
  // After the collision the current weight stays, even if the boost ends while the object is still
  // in the air.
  if (playerDidCollide || !game) return;
  if (isPlayerSuperBoost != game->playerSuperBoost) PlayerSuperBoost(game->playerSuperBoost);
}

void PlayerObstacle::PlayerSuperBoost(bool status) {
  isPlayerSuperBoost = status;
  playerDidCollide = false;
  if (!rb) return;
  (status ? kFlung : BodyWeights{initMass, initDrag, initAngularDrag, initMaxAngularVelocity}).ApplyTo(*rb);
}

void PlayerObstacle::OnCollisionEnter(const engine::Collision& collision) {
  GameManager* game = GameManager::Instance;
  if (playerDidCollide || !game || !collision.gameObject || collision.gameObject->layer() != WorldLayers::kPlayerCar) return;
  playerDidCollide = true;
  // With its collider off, the object no longer blocks the car.
  if (colli) colli->SetEnabled(false);
  // Frees any locked axes so that the push and spin below can take effect.
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::None);
  RoadEvents::OnObstacleHit.Invoke();
  if (game->playerSuperBoost) {
    FlungByBoost();
    game->AddScore(kBoostPoints);
  } else {
    HurtsTheCar();
    game->GotHit();
  }
}

void PlayerObstacle::FlungByBoost() {
  if (!rb) return;
  engine::Random& rng = engine::Rng();
  const float r = rng.Range(-0.4f, 0.4f);
  // Upward speed is 25 and sideways speed at most 10 either way; VelocityChange ignores mass.
  rb->AddForce((engine::axis::up + engine::axis::right * r) * 25.0f, engine::ForceMode::VelocityChange);
  const float r2 = rng.Range(-0.4f, 0.4f);
  rb->AddTorque((engine::axis::up * r2 - engine::axis::right) * 100.0f, engine::ForceMode::VelocityChange);
}

// Thrown back past the car to one side, spinning.
void PlayerObstacle::HurtsTheCar() {
  // Drawn before the body check, so the generator advances even when there is no body to throw.
  const float v = engine::Rng().Value() < 0.5f ? -1.0f : 1.0f;
  if (!rb) return;
  // For v = 1 this adds a velocity of 5 to the right, 3.5 up and 25 backwards.
  rb->AddForce((engine::axis::up * 0.7f + engine::axis::right * v - engine::axis::forward * 5.0f) * 5.0f,
               engine::ForceMode::VelocityChange);
  rb->AddTorque(engine::axis::up * (5.0f * v), engine::ForceMode::VelocityChange);
}

bool PlayerObstacle::Sight(Sighting& out) const {
  return !playerDidCollide && BoxSight::Of(gameObject(), SightRole::Bump, out);
}
