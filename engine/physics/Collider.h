#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/TransformObserver.h"
#include "engine/physics/BodyTag.h"
#include "engine/physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// A collision volume. Under a Rigidbody (on its object or a descendant) it is part of that
// body; otherwise it is static. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and
// never pushes. Disabling the component or deactivating its object takes it out of the
// world; it collides on the layer of its own object.
class Collider : public Component, private TransformObserver {
 public:
  Collider();
  Collider(const Collider&);  // defaulted: Bullet objects are made when enabled
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The body this collider belongs to while it is in the world, else nullptr.
  Rigidbody* attachedRigidbody() const { return attached_; }
  // World-space box around the collider; follows the transform also outside the world.
  virtual Bounds bounds() const = 0;
  // Exact test against a sphere in world space; touching counts.
  virtual bool IntersectsSphere(const Vec3& center, float radius) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Shape scaled by the transform's lossy scale, centred on the shape's own origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
  // World pose of the shape's origin.
  virtual void ShapePose(Vec3& position, Quat& rotation) const = 0;
  // The shape's origin in its object's local space (its rotation is the object's).
  virtual Vec3 localShapeOrigin() const = 0;
  void ShapeChanged();  // a subclass setting changed size or centre

 private:
  bool MovedOutOfHome() const;  // re-parented away from the body or root it was placed under
  void TransformMoved() override;  // tells the world, which pushes it before the next query or step

  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactTracker;

  bool isTrigger_ = false;

  // Runtime: the collider's place in the world and its Bullet objects.
  RuntimeState<PhysicsWorld*> world_;
  RuntimeState<Rigidbody*> attached_;
  RuntimeState<BodyTag> tag_;
  RuntimeState<std::unique_ptr<btCollisionShape>> shape_;
  RuntimeState<std::unique_ptr<btCollisionObject>> object_;  // own object when static or a trigger, kept when out
  RuntimeState<bool> placed_;                                 // homed: in a body's shape or in Bullet on its own
  RuntimeState<bool> ownsObject_;                             // placed with object_ (static or trigger)
  RuntimeState<bool> shapeStale_;                             // size or centre changed since shape_ was made
  RuntimeState<int, -1> childIndex_;                          // index in the body's compound, else -1
  RuntimeState<uint32_t> syncedChange_;                       // transform change count last pushed to Bullet
  RuntimeState<Vec3, 1> syncedScale_;  // (1, 1, 1); an int, as clang 14 takes no float template argument
  RuntimeState<const Transform*> homeRoot_;                   // root when placed as a static collider
  RuntimeState<bool> moveQueued_;                             // in the world's list of moved colliders
};

}  // namespace engine
