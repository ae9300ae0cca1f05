#pragma once
#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/assets/Strada_Wheels.h"

namespace engine {
class Mesh;
}

// Builds the low-poly wheel models of the wheel catalogue: a tyre and one of the rim designs,
// with its axle along x like the cars' own wheels, so the vehicle controller's wheel swap
// puts it in place as it is.
class WheelModel {
 public:
  WheelModel() = delete;
  static std::shared_ptr<engine::Mesh> MakeMesh(const Strada_Wheels::Design& design);
  static engine::Template MakeTemplate(const std::string& name, const Strada_Wheels::Design& design);
};
