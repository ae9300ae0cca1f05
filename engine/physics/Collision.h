#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen by the object receiving the report.
struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};          // unit, pointing from the other collider towards this one
  float separation = 0.0f;    // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of the contact and how it touched.
// Valid only during the callback; copy what you keep.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr for a static one
  Transform* transform = nullptr;    // the other collider's transform
  Vec3 relativeVelocity{0.0f};       // other body's velocity minus this one's, just before the impact
  std::vector<ContactPoint> contacts;  // at least one; first and last as the solver found them

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
