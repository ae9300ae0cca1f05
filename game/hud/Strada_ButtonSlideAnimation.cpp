/*
 * Moves a row from off screen to its resting place and chains rows one after another. Animate only
 * places the row and sets sliding_; Update does the moving once the previous row has ended. Arrive
 * hands over to the count-up, whose end calls MarkEnded and so releases the next row.
 */
#include "game/hud/Strada_ButtonSlideAnimation.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/hud/Strada_CountAnimation.h"

void Strada_ButtonSlideAnimation::Awake() {
  rect_ = gameObject().GetComponent<engine::RectTransform>();
  // Must be read before the first Animate moves the row, since each slide ends at this position.
  if (rect_) rest_ = rect_->anchoredPosition;
  OnMessage("Animate", [this] { Animate(); });
}

void Strada_ButtonSlideAnimation::OnEnable() {
  if (actWhenEnabled) Animate();
}

engine::Vec2 Strada_ButtonSlideAnimation::StartPosition() const {
  switch (slideFrom) {
    case SlideFrom::Left: return {-2000.0f, rest_.y};
    case SlideFrom::Right: return {2000.0f, rest_.y};
    case SlideFrom::Top: return {rest_.x, 1000.0f};
    case SlideFrom::Buttom: return {rest_.x, -1000.0f};
  }
  return rest_;
}

void Strada_ButtonSlideAnimation::Animate() {
  if (!rect_) return;
  // MarkEnded may have switched the component off, and Update has to run again for a new slide.
  SetEnabled(true);
  endedAnimation = false;
  rect_->anchoredPosition = StartPosition();
  sliding_ = true;
}

bool Strada_ButtonSlideAnimation::WaitingForPrevious() const {
  const Strada_ButtonSlideAnimation* previous = playWhenThisEnds.get();
  return previous && !previous->endedAnimation;
}

void Strada_ButtonSlideAnimation::Update() {
  if (!sliding_ || !rect_ || WaitingForPrevious()) return;
  // Called on every sliding frame; the cue does not restart a loop that is already playing.
  if (playSound) sound_.Play(gameObject(), Strada_StradaProperties::Instance().labelSlideAudioClip);
  const float step = kSlidePerSecond * engine::Engine::Get().clock().unscaledDeltaTime();
  const engine::Vec2 from = rect_->anchoredPosition;
  const engine::Vec2 offset = rest_ - from;
  const float left = glm::length(offset);
  // At 60 frames a second a step is 200 units, so a 2000 unit slide takes ten frames. Testing left
  // against step prevents overshoot and also avoids dividing by 0 when the row is already at rest.
  rect_->anchoredPosition = left <= step ? rest_ : from + offset * (step / left);
  if (glm::length(rest_ - rect_->anchoredPosition) < kSnap) Arrive();
}

void Strada_ButtonSlideAnimation::Arrive() {
  rect_->anchoredPosition = rest_;
  sliding_ = false;
  sound_.Stop();
  if (auto* number = gameObject().GetComponentInChildren<Strada_CountAnimation>(true)) {
    // endedAnimation stays false here, so a waiting row is held until the count finishes too.
    number->StartCount();
  } else {
    MarkEnded();
  }
}

void Strada_ButtonSlideAnimation::MarkEnded() {
  endedAnimation = true;
  if (!actWhenEnabled) SetEnabled(false);
}
