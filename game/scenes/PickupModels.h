#pragma once
#include <memory>

#include "engine/render/Mesh.h"

// The low-poly shapes of the road's rewards and markers.
namespace PickupModels {

std::shared_ptr<engine::Mesh> Coin();       // standing on edge, centred on its middle
std::shared_ptr<engine::Mesh> Diamond();    // centred on its middle
std::shared_ptr<engine::Mesh> Gem();        // centred on its middle
// A gate over the two middle lanes, its posts `halfWidth` either side of x = 0, with a
// "+seconds" sign on top.
std::shared_ptr<engine::Mesh> TimeGate(int seconds, float halfWidth);
// A chequered finish banner across the road on posts `halfWidth` either side of x = 0.
std::shared_ptr<engine::Mesh> FinishGantry(float halfWidth);
std::shared_ptr<engine::Mesh> StarMarker();        // above the car after a diamond
std::shared_ptr<engine::Mesh> MultiplierMarker();  // "x2" above the car

}  // namespace PickupModels
