#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The first thing a ray cast touched.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // surface normal at the hit, unit
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // nullptr for a static collider
  Transform* transform = nullptr;  // the hit collider's transform
};

}  // namespace engine
