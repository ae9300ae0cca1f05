/*
 * Scales an image to show a combo value that pops, settles and then drains. Animate tweens to full
 * size and Settle to the target; busy keeps Update from shrinking the bar until both tweens are
 * done.
 */
#include "game/hud/ComboMeter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

void ComboMeter::Start() { image = gameObject().GetComponent<engine::Image>(); }

void ComboMeter::Animate(float target) {
  // Ends a pop still in progress, so that two tweens do not drive the same scale.
  myTween.Kill();
  transform().SetLocalScale(initScale);
  if (image) image->SetEnabled(true);
  setScale.x = target;
  busy = true;
  myTween = engine::TweenManager::LocalScale(transform(), engine::Vec3(1.0f), 0.1f)
                .SetEase(engine::Ease::Linear)
                .SetClock(engine::TweenClock::AfterFrame)
                .OnComplete([this] { Settle(); });
}

void ComboMeter::Settle() {
  myTween = engine::TweenManager::LocalScale(transform(), setScale, 0.1f)
                .SetEase(engine::Ease::Linear)
                .SetClock(engine::TweenClock::AfterFrame)
                .OnComplete([this] {
                  // A target near 0 leaves nothing to drain, so the image is hidden here.
                  if (setScale.x < 0.01f && image) image->SetEnabled(false);
                  busy = false;
                });
}

void ComboMeter::Reset() {
  myTween.Kill();
  setScale.x = 0.0f;
  transform().SetLocalScale(initScale);
  if (image) image->SetEnabled(false);
  busy = false;
}

void ComboMeter::Update() {
  // A bar at 0.99 or more does not drain; it holds until the next Animate or Reset.
  if (busy || setScale.x <= 0.0f || setScale.x >= 0.99f) return;
  setScale.x = std::max(0.0f, setScale.x - shrinkPerSecond * engine::Engine::Get().clock().deltaTime());
  transform().SetLocalScale(setScale);
  if (setScale.x <= 0.0f && image) image->SetEnabled(false);
}
