#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

// A bar that pops to full width and settles at a target width, then shrinks away slowly.
class ComboMeter : public engine::Component {
 public:
  engine::Tween myTween;
  engine::Vec3 initScale{0.01f, 1.0f, 1.0f};
  engine::Vec3 setScale{0.0f, 1.0f, 1.0f};
  engine::Ref<engine::Image> image;
  bool busy = false;
  float shrinkPerSecond = 0.1f;

  void Animate(float target);
  void Reset();

  void Start() override;
  void Update() override;

 private:
  void Settle();
};
