#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Cubemap;
class Material;
}  // namespace engine

// Gives reflective materials (car paint) the scene's reflection, as strong as asked.
class Strada_ReflectiveShaderSwitcher : public engine::Component {
 public:
  std::shared_ptr<engine::Cubemap> reflectiveCube;
  std::vector<std::shared_ptr<engine::Material>> reflectiveMaterials;
  float reflectionIntensity = 1.0f;

  void Start() override;
};
