/*
 * Carries the car's headlight switches over to one Light in LateUpdate, using the references
 * looked up at Awake, and does nothing if either is missing.
 */
#include "engine/vehicle/VehicleLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void VehicleLight::Awake() {
  light_ = gameObject().GetComponent<Light>();
  car_ = gameObject().GetComponentInParent<VehicleController>();
}

void VehicleLight::LateUpdate() {
  Light* light = light_.get();
  const VehicleController* car = car_.get();
  if (!light || !car) return;
  const bool on = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
  if (light->enabled() != on) light->SetEnabled(on);
  // With both beams on, the high-beam range wins.
  light->range = car->highBeamHeadLightsOn ? highBeamRange : lowBeamRange;
}

}  // namespace engine
