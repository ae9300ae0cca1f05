#pragma once
#include "game/world/RoadSight.h"

namespace engine {
class GameObject;
}

// The sighting of a still object by its box collider; false when the object is hidden or its
// box is missing or off.
namespace BoxSight {

bool Of(const engine::GameObject& object, SightRole role, Sighting& out);

}  // namespace BoxSight
