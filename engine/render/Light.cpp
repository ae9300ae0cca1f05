/*
 * Enabled lights sit in a shared live list that the sun search scans; swap-removal can change
 * which directional light comes first.
 */
#include "engine/render/Light.h"

namespace engine {

Light* Light::FindSun() {
  for (Light* light : LiveList<Light>::Of().items()) {
    if (light->type == LightType::Directional) return light;
  }
  return nullptr;
}

void Light::OnEnable() { LiveList<Light>::Of().Add(*this); }
void Light::OnDisable() { LiveList<Light>::Of().Remove(*this); }

}  // namespace engine
