#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Shows a random half of a road segment's props each time the road pooler copies the segment.
class RandomObstacles : public engine::Component {
 public:
  RandomObstacles() = default;
  // A copy points at the copied segment's own obstacles (found again at Awake), not the source's.
  RandomObstacles(const RandomObstacles& other);

  std::vector<engine::GameObject*> obstacles;

  // Each obstacle stays shown with even odds.
  void Randomize();

  void Awake() override;

 private:
  void ResolveCopiedPaths();  // idempotent
  // Child-index paths from the segment root to each obstacle, kept by a copy until Awake.
  std::vector<std::vector<int>> copiedPaths_;
};
