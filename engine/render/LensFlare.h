#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/LiveList.h"

namespace engine {

// A soft glow around a bright point (a lamp), drawn facing the camera over the world.
class LensFlare : public Component {
 public:
  LensFlare() = default;
  LensFlare(const LensFlare& other) : Component(other), color(other.color), brightness(other.brightness), size(other.size) {}

  Color color = colors::white;
  float brightness = 1.0f;  // 0 hides it; 1 is a full glow `size` metres across
  float size = 1.5f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<LensFlare>;
  int liveIndex_ = -1;
};

}  // namespace engine
