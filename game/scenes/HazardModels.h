#pragma once
#include <memory>

#include "engine/render/Mesh.h"

// The low-poly shapes of the road's hazards, each standing on y = 0 and centred on x = z = 0
// unless said otherwise.
namespace HazardModels {

std::shared_ptr<engine::Mesh> Cone();
std::shared_ptr<engine::Mesh> BarrierBoard(float width);  // red and white, across the lane
std::shared_ptr<engine::Mesh> Crate();
std::shared_ptr<engine::Mesh> Tyre();
std::shared_ptr<engine::Mesh> Rock();
std::shared_ptr<engine::Mesh> Barrel();  // centred on its middle, as it tumbles
std::shared_ptr<engine::Mesh> HelicopterBody();
std::shared_ptr<engine::Mesh> HelicopterRotor();  // the main blades, turning about y

}  // namespace HazardModels
