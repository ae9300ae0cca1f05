/*
 * Copies the light's state to the flare each frame, so changes to the light show at once; if
 * either is missing, nothing is touched.
 */
#include "game/world/Strada_LensFlare.h"

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"

namespace {
constexpr float kIntensityPerBrightness = 15.0f;
}

void Strada_LensFlare::Awake() {
  parentLight = gameObject().GetComponentInParent<engine::Light>();
  flare = gameObject().GetComponent<engine::LensFlare>();
}

void Strada_LensFlare::Update() {
  const engine::Light* light = parentLight.get();
  engine::LensFlare* glow = flare.get();
  if (!light || !glow) return;
  glow->color = light->color;
  // An intensity of 3 gives a brightness of 0.2.
  glow->brightness = light->isActiveAndEnabled() ? light->intensity / kIntensityPerBrightness : 0.0f;
}
