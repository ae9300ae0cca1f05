#pragma once
#include <memory>

#include "game/assets/LevelName.h"
#include "game/scenes/StageContent.h"

namespace engine {
class Material;
}
class RoadPooler;
class Strada_TrafficPooling;

// The road and traffic of one stage, put into the active scene from its stage data: lane
// markers under "Lanes", reference segments under "RoadReferences" with their hazards (the
// pooler copies and hides them), the "RoadPooler", the "TrafficPool" with one template per
// traffic kind, and the stage's time gate, finish line, helicopter and lightning.
class StageWorld {
 public:
  static constexpr int kSegmentLength = static_cast<int>(StageContent::kSegmentLength);

  StageContent content;
  RoadPooler* road = nullptr;
  Strada_TrafficPooling* traffic = nullptr;
  std::shared_ptr<engine::Material> material;  // shared by the road and the traffic
  int goalLine = -1;  // metres from the start to the goal line, from the stage catalogue; <= 0: none

  // The stage's two-way flag comes from the stage catalogue. Throws engine::AssetError naming
  // the file and field when the stage data or the catalogue is bad.
  static StageWorld Build(LevelName stage);
  // Build in two halves, for a scene built over frames: the stage data, lanes and traffic
  // pool first, then the road with its hazards and the stage-wide ones.
  static StageWorld BuildTraffic(LevelName stage);
  void BuildRoad();
};
