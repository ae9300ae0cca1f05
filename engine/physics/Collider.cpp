/*
 * Passes a collider's lifecycle and changes on to the PhysicsWorld. Enabling adds it to the
 * current world; the later calls go through world_, and do nothing there while it is null.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
const Transform* RootOf(const Transform& t) {
  const Transform* root = &t;
  while (root->parent()) root = root->parent();
  return root;
}
}  // namespace

// Defaulted here, where the Bullet types are complete.
Collider::Collider() = default;
Collider::Collider(const Collider&) = default;

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->Rehome(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
  // Set even outside a world, so a change made while disabled is still on record.
  shapeStale_ = true;
  if (world_) world_->Rehome(*this);
}

void Collider::TransformMoved() {
  if (world_) world_->NoteMoved(*this);
}

bool Collider::MovedOutOfHome() const {
  const Transform& own = transform();
  // An attached collider is at home on the body's own object or anywhere below it; a static one is
  // at home while its topmost ancestor is unchanged.
  if (attached_) return &own != &attached_->transform() && !own.IsChildOf(attached_->transform());
  return RootOf(own) != homeRoot_;
}

}  // namespace engine
