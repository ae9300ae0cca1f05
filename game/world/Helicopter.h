#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TemplatePool.h"

namespace engine {
class GameObject;
}

// A helicopter weaving ahead of and above the player car, dropping bursts of `dropping`
// (barrels) onto the road in front of it. During a super boost it falls back over the car and
// holds its fire; once the run is over it flies away. A drop that is gone (switched off) is
// dropped again rather than a new one made.
class Helicopter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;  // the player car, found 1 s after start
  engine::Vec3 targetPos{0.0f};
  float xPos = 0.0f;
  float yPos = 3.0f;
  float zPos = 25.0f;
  float zSin = 1.0f;
  engine::Vec3 animPos{0.0f};  // smoothed position actually used
  float zSpeed = 8.0f;         // smoothing rate along the road
  bool setupDone = false;
  bool initPlacementDone = false;
  float dropRate = 0.75f;  // seconds between drops in a burst
  float nextDrop = 1.0f;
  int dropID = 0;  // drops made in the current burst
  int drops = 5;   // drops in the current burst
  int dropPause = 9;  // extra seconds between bursts
  engine::Template dropping;

  void ChangeXPos();
  void ChangeYPos();
  void ChangeZPos();
  void Drop();  // starts a new burst when one is done; drops when due and far enough ahead

  void Start() override;  // first active: set up a second later
  void Update() override;

 private:
  void SetUp();
  void Follow(const engine::Vec3& car, bool boosting);
  void Smooth(float dt);

  engine::TemplatePool drops_{8};  // a drop lives a few seconds: a burst or two at most
};
