#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"

namespace engine {

enum class LightType : uint8_t {
  Directional,  // the sun: light travels along the object's +z
  Spot,         // a cone along +z from the object's position (headlights)
};

// A light source. The renderer uses the first enabled directional light as the sun and the
// spot lights nearest the camera, as many as the quality level allows.
class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType type) : type(type) {}
  Light(const Light&) = default;

  LightType type = LightType::Directional;
  Color color = colors::white;
  float intensity = 1.0f;
  float range = 30.0f;      // spot reach in metres
  float spotAngle = 40.0f;  // full cone angle in degrees

  // The first enabled directional light, or nullptr.
  static Light* FindSun();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<Light>;
  RuntimeState<int, -1> liveIndex_;  // runtime: its slot in the live list
};

}  // namespace engine
