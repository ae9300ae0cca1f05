/*
 * Turns contacts into lost hitpoints, a throw or hiding. Start caches the body and collider and
 * leaves the obstacle either standing or loose. Solid contacts arrive in OnCollisionEnter and
 * touches in OnTriggerEnter; both test the destroyer layers first. The activated flag, set by the
 * first knock, stops later contacts from throwing the obstacle again.
 */
#include "game/world/Obstacle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/WorldLayers.h"
#include "game/world/RoadEvents.h"
#include "game/world/BoxSight.h"

namespace {

constexpr float kMass = 0.1f;
constexpr float kTouchRemoveTime = 2.0f;

float Now() { return engine::Engine::Get().clock().time(); }

bool KnocksSolid(int layer) {
  return layer == WorldLayers::kTrafficCar || layer == WorldLayers::kSolidRoad || layer == WorldLayers::kSolidRoadBlocking;
}

// The road's solid bodies and traffic knock a fragile obstacle over, and so does the player
// car, which would otherwise drive through it untouched.
bool KnocksFragile(int layer) {
  return layer == WorldLayers::kTrafficCar || layer == WorldLayers::kSolidRoad || layer == WorldLayers::kPlayerCar;
}

}  // namespace

void Obstacle::Start() {
  hitpoints = maxHitpoints;
  rb = gameObject().GetComponent<engine::Rigidbody>();
  if (rb) rb->SetMass(kMass);
  // For a destroyer-physics obstacle this also sets activated, so contacts never throw it and
  // Sight does not report it.
  Activate(destroyerPhysics);
  colli = gameObject().GetComponent<engine::Collider>();
  if (fragile && colli) colli->SetTrigger(true);
}

void Obstacle::Activate(bool status) {
  // Passing false makes the body stand still again but does not clear activated.
  if (status) activated = true;
  if (!rb) return;
  rb->SetKinematic(!status);
  rb->SetUseGravity(status);
}

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
  const int layer = collision.gameObject ? collision.gameObject->layer() : -1;
  if (destroyerPhysics && layer == WorldLayers::kDestroyerCollision) {
    Destroyed();
    return;
  }
  // The player car is not among the layers in KnocksSolid, so hitting a standing solid obstacle
  // raises the event and goes no further.
  if (layer == WorldLayers::kPlayerCar && !activated) RoadEvents::OnObstacleHit.Invoke();
  if (!KnocksSolid(layer)) return;
  // Comes before the activated test, so an obstacle already knocked still loses hitpoints to later
  // contacts.
  if (CountHit()) return;
  if (activated) return;
  // Must precede Throw, since a kinematic body does not respond to forces.
  Activate(true);
  Throw(false);
  if (doRemove) Invoke("Remove", [this] { Remove(); }, RemoveTime);
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
  const int layer = other.gameObject().layer();
  if (destroyerPhysics && layer == WorldLayers::kDestroyerTrigger) {
    Destroyed();
    return;
  }
  if (!(fragile || giantPlayer) || !KnocksFragile(layer) || activated) return;
  if (layer == WorldLayers::kPlayerCar) RoadEvents::OnObstacleHit.Invoke();
  gameObject().SetLayer(WorldLayers::kKnockedObstacle);
  Activate(true);
  Throw(true);
  // Solid again, because a trigger would fall through the road now that gravity acts on it.
  if (colli) colli->SetTrigger(false);
  if (doRemove) Invoke("Remove", [this] { Remove(); }, kTouchRemoveTime);
}

bool Obstacle::CountHit() {
  const float now = Now();
  if (now <= nextPossibleDamage) return false;
  // With a damageRate of 0.7, a hit at 10.0 s counts, one at 10.5 s is ignored and one at 10.8 s
  // counts again.
  nextPossibleDamage = now + damageRate;
  if (hitpoints < 1) return false;
  hitpoints -= 1;
  if (hitpoints > 0) return false;
  Remove();
  return true;
}

void Obstacle::Throw(bool spin) {
  if (!rb) return;
  const engine::Vec3 r = engine::Rng().InsideUnitSphere();
  // The clamp keeps the throw upwards: the vertical speed is between 7.5 and 11.
  const float ry = std::clamp(r.y, 0.3f, 1.0f);
  rb->AddForce({5.0f * r.x, 5.0f * ry + 6.0f, 5.0f * r.z}, engine::ForceMode::VelocityChange);
  if (spin) rb->AddTorque({10.0f * r.x, 10.0f * ry, 10.0f * r.z}, engine::ForceMode::VelocityChange);
}

void Obstacle::Destroyed() {
  // Zero hitpoints mark the obstacle as finished, so further destroyer contacts do nothing.
  if (hitpoints < 1) return;
  hitpoints = 0;
  Remove();
}

void Obstacle::Remove() { gameObject().SetActive(false); }

void Obstacle::PlayerIsGiant() {
  if (colli) colli->SetTrigger(true);
  giantPlayer = true;
}

void Obstacle::PlayerIsNormal() {
  giantPlayer = false;
  // A fragile obstacle keeps its trigger, which it needs to be knocked over by a touch.
  if (!fragile && colli) colli->SetTrigger(false);
}

void Obstacle::ManualActivate() { Activate(true); }

bool Obstacle::Sight(Sighting& out) const {
  if (activated) return false;
  const bool touchOnly = colli && colli->isTrigger();
  return BoxSight::Of(gameObject(), touchOnly ? SightRole::Bump : SightRole::Wall, out);
}
