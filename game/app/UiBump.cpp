/*
 * Plays a looping scale tween between a rest scale and a peak captured once, then puts the exact
 * rest scale back.
 */
#include "game/app/UiBump.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/tween/TweenManager.h"

void UiBump::OnEnable() {
  CaptureSizes();
  if (animateOnEnable) Animate();
}

void UiBump::Start() { CaptureSizes(); }

void UiBump::OnDestroy() { myTween.Kill(); }

void UiBump::CaptureSizes() {
  // A later capture could read a scale in mid-bump and take it for the rest scale.
  if (sizeSet) return;
  origSize = transform().localScale();
  // A rest scale of 1 peaks at 1.15 with the default scaling.
  scaledSize = origSize * scaling;
  sizeSet = true;
}

engine::Animation* UiBump::OwnAnimation() const {
  return pausesAnimation_ ? gameObject().GetComponent<engine::Animation>() : nullptr;
}

void UiBump::Animate() {
  CaptureSizes();
  if (engine::Animation* animation = OwnAnimation()) animation->SetEnabled(false);
  // The old tween has to go before the scale is reset, or it would keep writing its own values.
  myTween.Kill();
  transform().SetLocalScale(origSize);
  myTween = engine::TweenManager::LocalScale(transform(), scaledSize, duration)
                .SetEase(myEase)
                .SetLoops(myLoops, engine::LoopType::Yoyo)
                .SetClock(engine::TweenClock::Real)
                .OnComplete([this] { Rest(); });
}

void UiBump::Rest() {
  transform().SetLocalScale(origSize);
  if (engine::Animation* animation = OwnAnimation()) animation->SetEnabled(true);
}
