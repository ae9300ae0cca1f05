/*
 * Computes a mesh's bounds lazily and caches them by version, so vertices edited without
 * MarkChanged keep reporting the old box.
 */
#include "engine/render/Mesh.h"

#include <limits>

namespace engine {

void Mesh::RefreshBounds() const {
  if (boundsVersion_ == version_) return;
  boundsVersion_ = version_;
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = Vec3(0.0f);
    return;
  }
  // Starting from an inverted box lets the first vertex set both corners.
  boundsMin_ = Vec3(std::numeric_limits<float>::max());
  boundsMax_ = Vec3(std::numeric_limits<float>::lowest());
  for (const MeshVertex& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

Vec3 Mesh::BoundsMin() const {
  RefreshBounds();
  return boundsMin_;
}

Vec3 Mesh::BoundsMax() const {
  RefreshBounds();
  return boundsMax_;
}

}  // namespace engine
