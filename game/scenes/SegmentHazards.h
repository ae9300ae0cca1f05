#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/scenes/TrafficCarModel.h"

namespace engine {
class GameObject;
}

struct HazardPlacement;
struct SegmentLook;
struct StageContent;

// What a stage's reference segments carry besides the road: road works, loose objects and
// gems in the lanes, cars crossing at junctions and level crossings, the guards along the
// barriers and, on the bonus segment, the stage's diamond. The lane hazards of a segment are
// shown or hidden at random, a placement at a time, whenever the pooler copies it.
class SegmentHazards {
 public:
  SegmentHazards(const StageContent& stage, std::shared_ptr<engine::Material> material);

  // Adds what `look` asks for to a reference segment; `bonus`: it is the diamond segment.
  void Add(engine::GameObject& segment, const SegmentLook& look, bool bonus) const;

 private:
  engine::GameObject& Placement(engine::GameObject& segment, const HazardPlacement& hazard) const;
  void Roadworks(engine::GameObject& group, float x, const HazardPlacement& hazard) const;
  void Cone(engine::GameObject& group, const engine::Vec3& at) const;
  void Board(engine::GameObject& group, const engine::Vec3& at) const;
  void Loose(engine::GameObject& group, float x, const HazardPlacement& hazard) const;
  void Gems(engine::GameObject& group, float x, const HazardPlacement& hazard) const;
  void Diamond(engine::GameObject& segment) const;
  void CrossingCar(engine::GameObject& segment, const SegmentLook& look, size_t index) const;
  void Guards(engine::GameObject& segment, const SegmentLook& look) const;
  float LaneX(int lane) const;

  const StageContent& stage_;
  std::shared_ptr<engine::Material> material_;
  std::shared_ptr<engine::Material> glow_;  // unlit: pickups shine in any light
  std::shared_ptr<engine::Mesh> cone_, board_, crate_, tyre_, rock_, diamond_, gem_, halo_;
  std::map<std::string, TrafficCarModel> crossingModels_;
  engine::Template sparks_;
};
