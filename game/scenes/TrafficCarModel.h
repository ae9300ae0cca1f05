#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/scenes/TrafficKind.h"

namespace engine {
class GameObject;
}

// The body of one traffic kind, shared by every copy: the rigid body, the "Body" box
// collider, the low-poly model (its paint on the child "Paint", coloured by a material drawn
// per copy from the kind's paints) and the crash effect. The pooled traffic cars and the
// crossing cars are built on it.
class TrafficCarModel {
 public:
  // Height of the body above the road: the body never touches the road surface, so driving
  // raises no contacts.
  static constexpr float kClearance = 0.3f;

  TrafficCarModel(const TrafficKind& kind, std::shared_ptr<engine::Material> material);

  const TrafficKind& kind() const { return kind_; }
  // The golden car's paint, and the halo that floats over its roof.
  const std::shared_ptr<engine::Material>& goldPaint() const { return goldPaint_; }
  const std::shared_ptr<engine::Mesh>& goldHalo() const { return goldHalo_; }
  float roofHeight() const;

  // Adds the body to `root`; returns the paint object (its renderer and RandomCarColor).
  engine::GameObject& Build(engine::GameObject& root) const;

 private:
  TrafficKind kind_;
  std::shared_ptr<engine::Material> material_;
  std::shared_ptr<engine::Mesh> paintMesh_;
  std::shared_ptr<engine::Mesh> detailMesh_;
  std::vector<std::shared_ptr<engine::Material>> paints_;
  std::shared_ptr<engine::Material> goldPaint_;
  std::shared_ptr<engine::Mesh> goldHalo_;
};
