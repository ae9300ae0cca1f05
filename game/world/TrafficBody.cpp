/*
 * Gives traffic bodies their driving damping and turns the traffic layer mask into a layer index.
 */
#include "game/world/TrafficBody.h"

#include <cmath>

#include "game/assets/Strada_StradaProperties.h"
#include "game/core/WorldLayers.h"

namespace TrafficBody {

BodyWeights SetUpForDriving(engine::Rigidbody& body) {
  body.SetDrag(1.0f);
  body.SetAngularDrag(4.0f);
  body.SetMaxAngularVelocity(2.5f);
  return BodyWeights::Of(body);
}

int Layer() {
  const int mask = Strada_StradaProperties::Instance().trafficCarsLayer;
  // The logarithm of a one-bit mask is its layer: 256 gives 8.
  return mask > 0 ? static_cast<int>(std::log2(static_cast<double>(mask))) : WorldLayers::kTrafficCar;
}

}  // namespace TrafficBody
