/*
 * Drives the boost meter from two sources: run events, which set a target that Animate rises to,
 * and the boost's end time, which DrainWithBoost turns into a fill every frame while boosting.
 * Both write through SetFill, so fill_ and the image stay equal.
 */
#include "game/hud/SuperBoostBar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/RunEvents.h"

namespace {
constexpr float kWarningBelow = 0.275f;
}

void SuperBoostBar::Start() {
  // Taken before any flicker can tint the background, because this colour is what it is later
  // restored to.
  if (barBg) barBgOrigColor = barBg->color;
  if (boostDur) {
    boostDur->text.clear();
    boostDur->gameObject().SetActive(false);
  }
  Boost(false);
}

void SuperBoostBar::OnEnable() {
  startedId_ = RunEvents::OnRunStarted.Subscribe([this] { Boost(false); });
  boostStartedId_ = RunEvents::OnBoostStarted.Subscribe([this](const BoostStart&) { Boost(true); });
  boostEndedId_ = RunEvents::OnBoostEnded.Subscribe([this](float) { Boost(false); });
  meterId_ = RunEvents::OnMeterStep.Subscribe([this](float fill) { UpdateBar(fill, false); });
}

void SuperBoostBar::OnDisable() {
  RunEvents::OnRunStarted.Unsubscribe(startedId_);
  RunEvents::OnBoostStarted.Unsubscribe(boostStartedId_);
  RunEvents::OnBoostEnded.Unsubscribe(boostEndedId_);
  RunEvents::OnMeterStep.Unsubscribe(meterId_);
}

void SuperBoostBar::SetFill(float x) {
  fill_ = x;
  if (barFg) barFg->fillAmount = x;
}

void SuperBoostBar::Boost(bool status) {
  if (text) text->gameObject().SetActive(!status);
  if (text2) text2->gameObject().SetActive(status);
  boostLook = status;
  SetFill(status ? 1.0f : 0.0f);
  // Drops any target left from the last charge, so an animation still running ends at empty
  // instead of refilling the bar.
  if (!status) sliderTargetVal = 0.0f;
}

void SuperBoostBar::UpdateBar(float x, bool automatic) {
  x = std::max(x, 0.0f);
  if (automatic) {
    SetFill(x);
    // Flickers strictly between 0 and kWarningBelow; an empty bar gets its normal colour back.
    if (barBg) barBg->color = x > 0.0f && x < kWarningBelow ? FlickerColor() : barBgOrigColor;
  } else {
    sliderTargetVal = x;
    animate = true;
  }
}

void SuperBoostBar::Update() {
  DrainWithBoost();
  Animate();
}

void SuperBoostBar::DrainWithBoost() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->playerSuperBoost) return;
  const float now = engine::Engine::Get().clock().time();
  // With a duration of 10 and 2 seconds left the fill is 0.2, low enough to flicker. UpdateBar
  // raises a negative result to 0 once the end time has passed.
  UpdateBar((gm->superBoostEndTime - now) / static_cast<float>(gm->superBoostDuration), true);
}

void SuperBoostBar::Animate() {
  if (!animate) return;
  const float fill = fill_;
  // Only rises are eased. A target below the current fill, or within 0.01 of it, is taken at once,
  // which also ends the animation.
  if (fill < sliderTargetVal - 0.01f) {
    // With a fixed step of 0.02 the share is 0.2, so a rise from 0 to 0.5 goes 0.1, then 0.18.
    const float step = std::clamp(engine::Engine::Get().clock().fixedDeltaTime() * 10.0f, 0.0f, 1.0f);
    SetFill(fill + (sliderTargetVal - fill) * step);
  } else {
    SetFill(sliderTargetVal);
    if (barBg) barBg->color = barBgOrigColor;
    animate = false;
  }
}

engine::Vec4 SuperBoostBar::FlickerColor() {
  const float now = engine::Engine::Get().clock().unscaledTime();
  // Between steps the cached colour is returned, which makes the flicker follow flickerRate and
  // not the frame rate.
  if (now >= nextFlicker) {
    colorId = colorId == 0 ? 1 : 0;
    cacheCol = colorId == 1 ? barBgWarningColor : barBgOrigColor;
    nextFlicker = now + flickerRate;
  }
  return cacheCol;
}
