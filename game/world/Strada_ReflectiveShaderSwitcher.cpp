/*
 * Writes the scene's custom reflection and a tint, with reflectionIntensity in all four channels,
 * into the listed materials once at start; later changes to the intensity are not carried over.
 */
#include "game/world/Strada_ReflectiveShaderSwitcher.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

void Strada_ReflectiveShaderSwitcher::Start() {
  reflectiveCube = engine::RenderSettings::Get().customReflection;
  const float i = reflectionIntensity;
  for (const std::shared_ptr<engine::Material>& material : reflectiveMaterials) {
    if (!material) continue;
    material->SetTexture("_Cube", reflectiveCube);
    material->SetColor("_ReflectColor", engine::Color(i, i, i, i));
  }
}
