/*
 * Describes an object by its box collider's world bounds, with a zero vector because it stands
 * still; when the answer is false, out is left untouched.
 */
#include "game/world/BoxSight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace BoxSight {

bool Of(const engine::GameObject& object, SightRole role, Sighting& out) {
  if (!object.activeInHierarchy()) return false;
  const auto* box = object.GetComponent<engine::BoxCollider>();
  if (!box || !box->enabled()) return false;
  const engine::Bounds bounds = box->bounds();
  out = {bounds.center, engine::Vec3(0.0f), bounds.extents, role};
  return true;
}

}  // namespace BoxSight
