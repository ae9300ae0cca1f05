/*
 * Measures a model by carrying each mesh's box corners into the root's space and growing one box
 * around them.
 */
#include "engine/vehicle/ModelBounds.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Vec3 ModelBounds::HalfExtents(const GameObject& model) {
  std::vector<MeshRenderer*> renderers;
  model.GetComponentsInChildren<MeshRenderer>(renderers, true);
  // The box starts inside out, so the first corner sets both ends and an untouched box is
  // recognised below.
  Vec3 lo(std::numeric_limits<float>::max());
  Vec3 hi(std::numeric_limits<float>::lowest());
  const Transform& root = model.transform();
  for (const MeshRenderer* renderer : renderers) {
    if (!renderer->mesh) continue;
    const Vec3 meshMin = renderer->mesh->BoundsMin();
    const Vec3 meshMax = renderer->mesh->BoundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local((corner & 1) ? meshMax.x : meshMin.x, (corner & 2) ? meshMax.y : meshMin.y,
                       (corner & 4) ? meshMax.z : meshMin.z);
      // A child may be rotated against the root, so two opposite corners would not be enough.
      const Vec3 p = root.InverseTransformPoint(renderer->transform().TransformPoint(local));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  if (lo.x > hi.x) return Vec3(0.0f);
  // Root space has the root's scale divided out; multiplying restores it, so half a unit at scale
  // 2 gives 1.
  return 0.5f * (hi - lo) * glm::abs(root.lossyScale());
}

float ModelBounds::LargestHalfExtent(const GameObject& model) {
  const Vec3 e = HalfExtents(model);
  return std::max({e.x, e.y, e.z});
}

}  // namespace engine
