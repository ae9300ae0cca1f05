#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animation;
}

// A bump that briefly enlarges its element: out to scaling times its rest scale and back, on
// real time. A bump started while one runs restarts from the rest scale, so repeated bumps
// never grow the element.
class UiBump : public engine::Component {
 public:
  engine::RuntimeState<engine::Tween> myTween;
  engine::Vec3 origSize{1.0f};    // rest scale, captured once
  engine::Vec3 scaledSize{1.0f};  // peak scale
  float scaling = 1.15f;
  float duration = 0.15f;  // seconds per direction
  bool animateOnEnable = false;
  bool sizeSet = false;
  engine::Ease myEase = engine::Ease::InOutQuad;
  int myLoops = 2;  // Yoyo: out and back

  void Animate();
  void Settings(float d) { duration = d; }

  void OnEnable() override;  // captures the sizes on the first enable; bumps if animateOnEnable
  void Start() override;     // captures the sizes if no enable did
  void OnDestroy() override;

 protected:
  // Bumps of animated labels hold the label's own animation still while they run.
  explicit UiBump(bool pausesAnimation) : pausesAnimation_(pausesAnimation) {}

 private:
  void CaptureSizes();
  void Rest();
  engine::Animation* OwnAnimation() const;

  bool pausesAnimation_;
};
