#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Paints its object's mesh renderer with one of `materials`, drawn at random when it wakes
// and again on ManualUpdate.
class RandomCarColor : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> materials;

  void ManualUpdate();

  void Awake() override;
};
