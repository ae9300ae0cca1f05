/*
 * Runs the same correction on entering the trigger and on each step inside it: push the car's body
 * towards the road, then cancel its sideways speed and its turning. The body is looked up once and
 * kept in playerRigid.
 */
#include "game/world/Strada_BarrierCollisionProtector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace {
constexpr float kPushBack = 50.0f;  // m/s², whatever the car weighs
}  // namespace

// The first step inside counts as well as every later one.
void Strada_BarrierCollisionProtector::OnTriggerEnter(engine::Collider& other) { Guard(other); }

void Strada_BarrierCollisionProtector::OnTriggerStay(engine::Collider& other) { Guard(other); }

void Strada_BarrierCollisionProtector::Guard(engine::Collider& other) {
  // The tag is read from the root, so a collider deep in the car's hierarchy still counts as the
  // player.
  if (!other.transform().root().gameObject().CompareTag("Player")) return;
  if (!playerRigid) {
    if (auto* controller = other.gameObject().GetComponentInParent<engine::VehicleController>()) {
      playerRigid = controller->rigidbody();
    }
  }
  engine::Rigidbody* body = playerRigid.get();
  if (!body) return;
  // The left guard pushes towards +x, the right one towards -x.
  const float toRoad = collisionSide == CollisionSide::Left ? 1.0f : -1.0f;
  body->AddForce({toRoad * kPushBack, 0.0f, 0.0f}, engine::ForceMode::Acceleration);
  const engine::Vec3 v = body->velocity();
  body->SetVelocity({0.0f, v.y, v.z});
  const engine::Vec3 w = body->angularVelocity();
  body->SetAngularVelocity({w.x, 0.0f, 0.0f});
}
