#pragma once
#include <cstdint>

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

// What a Bullet collision object stands for; its user pointer points at one of these.
// Engine-internal: read by the pair filter, the queries and the contact tracker.
struct BodyTag {
  enum class Kind : uint8_t { Static, Trigger, Body };
  Kind kind = Kind::Static;
  int layer = 0;                    // the layer pairs are filtered by
  Collider* collider = nullptr;     // Static and Trigger: the collider; Body: nullptr (compound)
  Rigidbody* rigidbody = nullptr;   // Body: the body; Trigger: the body it rides on, if any
};

// The collider behind a Bullet object; childIndex picks the child of a body's compound
// (-1 or out of range: the body's only collider). nullptr for objects that are not ours.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
const BodyTag* TagOf(const btCollisionObject& object);

}  // namespace engine
