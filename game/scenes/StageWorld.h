#pragma once
#include "game/assets/LevelName.h"
#include "game/scenes/StageContent.h"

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

  // The stage's two-way flag comes from the stage catalogue. Throws engine::AssetError naming
  // the file and field when the stage data or the catalogue is bad.
  static StageWorld Build(LevelName stage);
};
