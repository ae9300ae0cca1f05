#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"

namespace engine {

// A polyline drawn as a flat ribbon that faces the camera.
class LineRenderer : public Component {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;

  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = colors::white;
  Color endColor = colors::white;
  bool useWorldSpace = true;  // false: points are in the object's local space

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, const Vec3& position);  // ignored outside 0..count-1
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }
  // World-space point i, whatever useWorldSpace says.
  Vec3 WorldPosition(int index) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<LineRenderer>;
  RuntimeState<int, -1> liveIndex_;  // runtime: its slot in the live list
  std::vector<Vec3> positions_;
};

}  // namespace engine
