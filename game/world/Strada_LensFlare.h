#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LensFlare;
class Light;
}  // namespace engine

// Ties a flare to its light: the flare takes the light's colour and shines with its intensity
// (a fifteenth of it); a light switched off shows no flare.
class Strada_LensFlare : public engine::Component {
 public:
  engine::Ref<engine::Light> parentLight;  // on this object or a parent, found at creation
  engine::Ref<engine::LensFlare> flare;

  void Awake() override;
  void Update() override;
};
