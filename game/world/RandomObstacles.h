#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Shows a random half of a road segment's props each time the road pooler copies the segment.
class RandomObstacles : public engine::Component {
 public:
  // A copy still lists the source's obstacles; it takes its own in their place at Awake.
  std::vector<engine::GameObject*> obstacles;

  // Each obstacle stays shown with even odds.
  void Randomize();

  void Awake() override;

 private:
  void AdoptCopiedObstacles();  // idempotent
};
