/*
 * Finds the engine collider behind a Bullet object through the BodyTag at its user pointer. A
 * body's childIndex is used directly in the rigidbody's collider list, so that list must keep the
 * order of the compound's children.
 */
#include "engine/physics/BodyTag.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Rigidbody.h"

namespace engine {

const BodyTag* TagOf(const btCollisionObject& object) { return static_cast<const BodyTag*>(object.getUserPointer()); }

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  const BodyTag* tag = TagOf(object);
  if (!tag) return nullptr;
  if (tag->kind != BodyTag::Kind::Body) return tag->collider;
  const auto& children = tag->rigidbody->colliders();
  if (children.empty()) return nullptr;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[static_cast<size_t>(childIndex)];
  return children.front();  // a lone box used directly as the body's shape
}

}  // namespace engine
