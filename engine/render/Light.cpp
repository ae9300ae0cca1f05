#include "engine/render/Light.h"

namespace engine {

Light::Light(const Light& other)
    : Component(other),
      type(other.type),
      color(other.color),
      intensity(other.intensity),
      range(other.range),
      spotAngle(other.spotAngle) {}

Light* Light::FindSun() {
  for (Light* light : LiveList<Light>::Of().items()) {
    if (light->type == LightType::Directional) return light;
  }
  return nullptr;
}

void Light::OnEnable() { LiveList<Light>::Of().Add(*this); }
void Light::OnDisable() { LiveList<Light>::Of().Remove(*this); }

}  // namespace engine
