#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the point a car's chase view is taken from; the camera rig looks it up in the car.
class ChaseCameraAnchor : public Component {};

}  // namespace engine
