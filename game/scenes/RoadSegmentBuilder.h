#pragma once
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

struct SegmentLook;
struct StageContent;

// Builds the reference road segments of a stage: one fixedRoadLength-long piece from z = 0
// to z = length at x = 0, y = 0, with the road surface (layer 0), guard rails (layer 9, open
// where a junction or level crossing cuts the road), tunnel walls and overpass piers (layer
// 10), and one merged mesh for paint, ground, rails, structures and props.
class RoadSegmentBuilder {
 public:
  RoadSegmentBuilder(const StageContent& stage, float length, std::shared_ptr<engine::Material> material);

  engine::GameObject* Build(const std::string& name, const SegmentLook& look, unsigned variant) const;

 private:
  void AddColliders(engine::GameObject& root, const SegmentLook& look) const;
  void AddSolid(engine::GameObject& root, const std::string& name, int layer, const engine::Vec3& size,
                const engine::Vec3& centre) const;

  const StageContent& stage_;
  float length_;
  std::shared_ptr<engine::Material> material_;
};
