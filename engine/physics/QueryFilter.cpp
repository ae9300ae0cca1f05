/*
 * Screens objects for a query in two stages: a quick test of the whole Bullet object, then one of
 * a single collider's trigger flag and layer.
 */
#include "engine/physics/QueryFilter.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyTag.h"
#include "engine/physics/Collider.h"

namespace engine {

bool QueryFilter::MayHit(const btCollisionObject& object) const {
  if (&object == ignore) return false;
  const BodyTag* tag = TagOf(object);
  if (!tag) return false;
  if (tag->kind == BodyTag::Kind::Body) return true;
  return Accepts(*tag->collider);
}

bool QueryFilter::Accepts(const Collider& collider) const {
  if (collider.isTrigger() && triggers == QueryTriggers::Ignore) return false;
  // A mask of 4 lets only layer 2 through.
  return (layerMask >> collider.gameObject().layer()) & 1u;
}

}  // namespace engine
