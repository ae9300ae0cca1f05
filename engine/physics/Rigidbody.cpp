#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"

namespace engine {

Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other) {}
Rigidbody::~Rigidbody() = default;
void Rigidbody::SetMass(float kg) { mass_ = kg; }
void Rigidbody::SetDrag(float drag) { drag_ = drag; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag; }
void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w; }
void Rigidbody::SetUseGravity(bool on) { useGravity_ = on; }
void Rigidbody::SetKinematic(bool kinematic) { isKinematic_ = kinematic; }
void Rigidbody::SetConstraints(uint32_t c) { constraints_ = c; }
Vec3 Rigidbody::velocity() const { return Vec3(0.0f); }
void Rigidbody::SetVelocity(const Vec3&) {}
Vec3 Rigidbody::angularVelocity() const { return Vec3(0.0f); }
void Rigidbody::SetAngularVelocity(const Vec3&) {}
Vec3 Rigidbody::GetPointVelocity(const Vec3&) const { return Vec3(0.0f); }
void Rigidbody::AddForce(const Vec3&, ForceMode) {}
void Rigidbody::AddRelativeForce(const Vec3&, ForceMode) {}
void Rigidbody::AddTorque(const Vec3&, ForceMode) {}
void Rigidbody::AddRelativeTorque(const Vec3&, ForceMode) {}
void Rigidbody::AddForceAtPosition(const Vec3&, const Vec3&, ForceMode) {}
void Rigidbody::MovePosition(const Vec3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const Quat& q) { transform().SetRotation(q); }
Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetCenterOfMass(const Vec3& local) { centerOfMass_ = local; }
void Rigidbody::ResetCenterOfMass() {}
Vec3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(centerOfMass_); }
bool Rigidbody::IsSleeping() const { return false; }
void Rigidbody::Sleep() {}
void Rigidbody::WakeUp() {}
void Rigidbody::Awake() {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() {}

}  // namespace engine
