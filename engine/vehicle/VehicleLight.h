#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace engine {

class Light;
class VehicleController;

// A headlamp of a car: switches the Light on its object with the car controller's low- or
// high-beam switch, reaching further on high beam.
class VehicleLight : public Component {
 public:
  float lowBeamRange = 60.0f;
  float highBeamRange = 160.0f;

  void Awake() override;
  void LateUpdate() override;

 private:
  // Runtime: found at Awake in this object's own hierarchy.
  RuntimeState<Ref<Light>> light_;
  RuntimeState<Ref<VehicleController>> car_;
};

}  // namespace engine
