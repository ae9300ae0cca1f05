#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
Collider::~Collider() = default;
void Collider::SetTrigger(bool trigger) { isTrigger_ = trigger; }
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}
void Collider::ShapeChanged() {}

}  // namespace engine
