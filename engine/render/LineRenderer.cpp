/*
 * Stores a polyline's points and converts them to world space on request. Bad indices are absorbed
 * here, so callers need no range checks of their own.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

// A negative count empties the line; growing keeps the points already set.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0.0f);
  return positions_[static_cast<size_t>(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  // With local points, a bad index yields the transformed zero, not world zero.
  return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::OnEnable() { LiveList<LineRenderer>::Of().Add(*this); }
void LineRenderer::OnDisable() { LiveList<LineRenderer>::Of().Remove(*this); }

}  // namespace engine
