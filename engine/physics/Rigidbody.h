#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/TransformObserver.h"
#include "engine/physics/BodyTag.h"

class btCompoundShape;
class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque read their vector.
enum class ForceMode : uint8_t {
  Force,           // N (N·m), spread over the next step, mass matters
  Acceleration,    // m/s² (rad/s²), spread over the next step, mass ignored
  Impulse,         // N·s, at once, mass matters
  VelocityChange,  // m/s (rad/s), at once, mass ignored
};

// Frozen axes in world space, as bits; combine with |. 84 = FreezePositionY |
// FreezeRotationX | FreezeRotationZ.
namespace RigidbodyConstraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1u << 1;
inline constexpr uint32_t FreezePositionY = 1u << 2;
inline constexpr uint32_t FreezePositionZ = 1u << 3;
inline constexpr uint32_t FreezeRotationX = 1u << 4;
inline constexpr uint32_t FreezeRotationY = 1u << 5;
inline constexpr uint32_t FreezeRotationZ = 1u << 6;
inline constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A simulated body. Colliders on its object and descendants (down to the next Rigidbody)
// make up its shape. Dynamic bodies move their Transform after every physics step; moving
// the Transform yourself teleports the body (velocity kept). Kinematic bodies follow their
// Transform and push dynamic ones without being pushed.
//
// Drag slows a free body by a factor 1 / (1 + drag × step) each step (drag 1 at 0.02 s: 2 %).
class Rigidbody : public Component, private TransformObserver {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody&);  // defaulted: the Bullet body is new
  // Instantiate: the copy starts with the source's current velocities.
  void CopiedFrom(const Rigidbody& source);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);  // clamped to at least 1e-4
  float drag() const { return drag_; }
  void SetDrag(float drag);  // >= 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // >= 0
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);  // applied every step; default 7
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);  // a kinematic body keeps no velocity
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t rigidbodyConstraints);  // also zeroes velocity on frozen axes

  Vec3 velocity() const;  // world m/s at the centre of mass
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // world rad/s
  void SetAngularVelocity(const Vec3& w);
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Forces in world axes; the Relative variants take the vector in the body's local axes.
  // Kinematic bodies ignore them.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);

  // Moves the body and its Transform now. A kinematic body sweeps there during the next
  // step (pushing what is in the way); a dynamic one is teleported.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  Vec3 position() const;  // the Transform's world position
  Quat rotation() const;

  // Centre of mass in the object's local space; computed from the colliders until set.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();  // back to the colliders' centroid
  Vec3 worldCenterOfMass() const;

  // The solid colliders making up the body's shape, in Bullet's child order.
  const std::vector<Collider*>& colliders() const { return colliders_; }

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Collider;
  friend class VehicleController;

  void CreateBody();
  void TransformMoved() override;  // tells the world, which pushes it before the next query or step
  void RebuildShape();                  // compound from colliders_, centre of mass, inertia
  btTransform PoseFromTransform() const;  // body frame: the Transform moved to the centre of mass
  Vec3 CentroidOfColliders() const;
  Vec3 LocalShapeOrigin(const Collider& c) const;  // in the object's local space
  btTransform ChildPose(const Collider& c) const;  // in the body's frame (at the centre of mass)
  Vec3 LocalInertia() const;
  Vec3 ScaledCenterOfMass() const;      // centre of mass offset from the origin, in rotated axes
  void ApplyMassProperties();
  void ApplyFactors();
  void ApplyGravityFlag();
  void ApplyActivation();
  void RemoveCollider(Collider& collider);
  void KeepAwake();  // never sleeps (a vehicle chassis)
  Vec3 Mask(const Vec3& v, uint32_t freezeXBit) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool automaticCenterOfMass_ = true;
  uint32_t constraints_ = RigidbodyConstraints::None;
  Vec3 centerOfMass_{0.0f};
  Vec3 initialVelocity_{0.0f};   // the velocity the Bullet body starts with
  Vec3 initialAngularVelocity_{0.0f};
  bool keepAwake_ = false;

  // Runtime: the Bullet body, its place in the world and what the world tracks per step.
  RuntimeState<bool> moveRequested_;  // a kinematic MovePosition/MoveRotation waits for the step
  RuntimeState<PhysicsWorld*> world_;
  RuntimeState<BodyTag> tag_;  // filled when the Bullet body is made
  RuntimeState<std::unique_ptr<btCompoundShape>> compound_;
  RuntimeState<std::unique_ptr<btRigidBody>> body_;
  RuntimeState<std::vector<Collider*>> colliders_;  // solid colliders in the compound, in child order
  RuntimeState<Vec3> pendingAcceleration_;  // mass-free pushes, applied at the next step
  RuntimeState<Vec3> pendingAngularAcceleration_;
  RuntimeState<Vec3> velocityBeforeStep_;
  RuntimeState<bool> activeBeforeStep_;
  RuntimeState<uint32_t> syncedChange_;
  RuntimeState<bool, true> shapeDirty_;
  RuntimeState<bool> moveQueued_;  // in the world's list of moved bodies
};

}  // namespace engine
