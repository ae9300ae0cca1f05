#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/assets/Strada_PlayerCars.h"

namespace engine {
class GameObject;
}

// The optional add-on parts every player car can show one of: a front splitter, a rear wing
// and a roof light bar, in that order (the order of the stored "ExtraID"). Built hidden under
// the car's body, so the wreck copy takes the one shown along.
class CarExtrasModel {
 public:
  CarExtrasModel() = delete;
  static std::vector<engine::Ref<engine::GameObject>> Build(engine::GameObject& body, const Strada_PlayerCars::Build& b);
};
