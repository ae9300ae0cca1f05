#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the point a car's hood view is taken from; the camera rig looks it up in the car.
class HoodCameraAnchor : public Component {};

}  // namespace engine
