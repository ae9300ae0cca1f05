#pragma once
#include <memory>

#include "game/assets/Strada_Wheels.h"

namespace engine {
class Texture;
}

// A small flat picture of a catalogue wheel seen from the side, for its garage button.
class WheelIcon {
 public:
  WheelIcon() = delete;
  static std::shared_ptr<engine::Texture> Paint(const Strada_Wheels::Design& design);
};
