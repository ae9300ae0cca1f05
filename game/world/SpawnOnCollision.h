#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
struct Collision;
}

// Throws effects (sparks, debris) where traffic runs into its object: one copy of each
// template at the contact, at most maxSpawns times in its life, timeTreshold seconds apart.
class SpawnOnCollision : public engine::Component {
 public:
  std::vector<engine::Template> spawnTemplates;
  float timeTreshold = 1.0f;
  float step = 0.0f;  // game time after which the next spawn may happen
  int maxSpawns = 5;
  int spawns = 0;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
