#pragma once
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode : uint8_t {
  Flat,      // one colour, `ambientSkyColor`
  Trilight,  // sky, equator and ground colours blended by the surface's facing
};

enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

// The lighting environment of the loaded scene: ambient light, fog and the sky material.
// Scene builders set it; game code may change it every frame (the day colour cycle does).
// It exists without a renderer, so headless runs read and write the same values.
class RenderSettings {
 public:
  static RenderSettings& Get();
  void Reset();  // back to the defaults below

  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1.0f};
  Color ambientEquatorColor{0.4f, 0.42f, 0.45f, 1.0f};
  Color ambientGroundColor{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity = 1.0f;

  bool fog = true;
  FogMode fogMode = FogMode::Exponential;
  Color fogColor{0.7f, 0.78f, 0.85f, 1.0f};
  float fogDensity = 0.015f;
  float fogStartDistance = 50.0f;
  float fogEndDistance = 300.0f;

  // Sky: its colour is the tint; "_Rotation" turns the horizon bands (degrees).
  std::shared_ptr<Material> skybox = std::make_shared<Material>(ShaderKind::Sky, colors::white);
  // The scene's own reflection, for materials that mirror their surroundings.
  std::shared_ptr<Cubemap> customReflection = std::make_shared<Cubemap>();
};

}  // namespace engine
