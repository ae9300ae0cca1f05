/*
 * Ties a barrel's life to its activation: enabling it clears the old motion, throws it down and
 * starts the lifetime timer. A timeout or a touch by the player car deactivates it and reports
 * through OnBarrelGone, with true for a hit and false for a timeout.
 */
#include "game/world/BarrelBomb.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/WorldLayers.h"
#include "game/world/RoadEvents.h"

namespace {
constexpr float kThrowDown = 18.0f;
constexpr float kLifetime = 5.0f;
}  // namespace

void BarrelBomb::OnEnable() {
  if (rb) {
    rb->SetVelocity(engine::Vec3(0.0f));  // dropped again: nothing of its last fall is left
    rb->SetAngularVelocity(engine::Vec3(0.0f));
    rb->AddForce(engine::axis::up * -kThrowDown, engine::ForceMode::VelocityChange);
  }
  Invoke("Remove", [this] { Remove(); }, kLifetime);
}

// Without this, a barrel hit after 2 s and dropped again at 4 s would vanish at 5 s on its old
// timer.
void BarrelBomb::OnDisable() { CancelInvoke("Remove"); }

// Outlived: the car got past it.
void BarrelBomb::Remove() {
  gameObject().SetActive(false);
  RoadEvents::OnBarrelGone.Invoke(false);
}

void BarrelBomb::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != WorldLayers::kPlayerCar) return;
  // A further contact after the barrel is hidden must not report it twice.
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  RoadEvents::OnBarrelGone.Invoke(true);
}
