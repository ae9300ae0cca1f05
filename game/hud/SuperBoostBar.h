#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The boost meter: a filled bar that rises to each near miss, drains with the super boost and
// blinks its background while nearly empty, and swaps its caption while boosting. It follows
// the run through RunEvents and reads the boost's end from the run controller.
class SuperBoostBar : public engine::Component {
 public:
  engine::Ref<engine::Text> text;   // caption while charging
  engine::Ref<engine::Text> text2;  // caption while boosting
  engine::Ref<engine::Image> barFg;
  engine::Ref<engine::Image> barBg;
  engine::Vec4 barBgOrigColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Vec4 barBgWarningColor{1.0f, 0.22f, 0.0f, 0.8f};
  bool animate = false;
  float sliderTargetVal = 1.0f;
  engine::Ref<engine::Text> boostDur;
  int colorId = 0;
  engine::Vec4 cacheCol{1.0f, 0.0f, 0.0f, 1.0f};
  float nextFlicker = 0.0f;
  float flickerRate = 0.08f;
  bool boostLook = false;  // the boost caption is shown

  void Boost(bool status);          // full bar and boost caption, or an empty bar
  void UpdateBar(float x, bool automatic);  // at once (automatic) or animated up to x
  float fillAmount() const { return fill_; }  // what the bar shows

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vec4 FlickerColor();
  void SetFill(float x);
  void DrainWithBoost();
  void Animate();

  float fill_ = 0.0f;
  engine::SubscriptionId startedId_ = 0;
  engine::SubscriptionId boostStartedId_ = 0;
  engine::SubscriptionId boostEndedId_ = 0;
  engine::SubscriptionId meterId_ = 0;
};
