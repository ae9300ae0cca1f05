/*
 * Counts a label up from 0 to the number it held. GetNumber has to run after the label is filled
 * and before StartCount: it saves both the text and its value. Update then advances shown until
 * Finish restores the saved text and reports to the row.
 */
#include "game/hud/Strada_CountAnimation.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/utils/MyUtils.h"
#include "game/hud/Strada_ButtonSlideAnimation.h"

namespace {
// Reads the number at the start of the text and ignores what follows: "12.5%" gives 12.5 and
// "1:05" gives 1. Text with no leading number, such as "X 2", or a value out of range gives 0.
float ParseNumber(const std::string& text) {
  float value = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && std::isfinite(value) ? value : 0.0f;
}
}  // namespace

void Strada_CountAnimation::Awake() {
  if (!label) label = gameObject().GetComponent<engine::Text>();
  OnMessage("GetNumber", [this] { GetNumber(); });
}

void Strada_CountAnimation::GetNumber() {
  if (!label) return;
  targetText_ = label->text;
  target = ParseNumber(targetText_);
  shown = 0.0f;
  ended = false;
  label->text.assign(1, '0');  // GCC 12 misreads the assignment of a literal here (-Wrestrict)
}

void Strada_CountAnimation::StartCount() {
  SetEnabled(true);
  counting = true;
  sound_.Play(gameObject(), Strada_StradaProperties::Instance().countingPointsAudioClip);
}

void Strada_CountAnimation::Update() {
  if (!counting) return;
  // At 1000 per second a target of 2500 takes 2.5 seconds, and larger numbers take proportionally
  // longer.
  const float step = kCountPerSecond * engine::Engine::Get().clock().unscaledDeltaTime();
  shown = engine::MoveTowards(shown, target, step);
  if (std::abs(target - shown) < kSnap) {
    Finish();
    return;
  }
  if (label) label->text = MyUtils::fixedText(shown, 0);
}

void Strada_CountAnimation::Finish() {
  shown = target;
  // The count shows whole numbers only, so the saved text brings back decimals, units or a time
  // format.
  if (label) label->text = targetText_;
  sound_.Stop();
  counting = false;
  ended = true;
  // Lets the row that waits for this one start its slide.
  if (auto* row = gameObject().GetComponentInParent<Strada_ButtonSlideAnimation>()) row->MarkEnded();
  SetEnabled(false);
}
