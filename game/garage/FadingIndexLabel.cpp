/*
 * Drives the fade through one value, the alpha in c1: UpdateText raises it, Update lowers it each
 * frame and leaves the label alone once it is 0.
 */
#include "game/garage/FadingIndexLabel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void FadingIndexLabel::Awake() {
  myText = gameObject().GetComponent<engine::Text>();
  c1.a = 0.0f;
  if (myText) myText->color = c1;
}

void FadingIndexLabel::Update() {
  if (c1.a <= 0.0f) return;
  // From 0.4 at 0.5 per second the fade lasts 0.8 seconds.
  c1.a = std::max(0.0f, c1.a - fadePerSecond * engine::Engine::Get().clock().deltaTime());
  if (myText) myText->color = c1;
}

void FadingIndexLabel::UpdateText(int id, int total) {
  if (!myText) return;
  myText->text = std::to_string(id + 1) + "/" + std::to_string(total);
  c1.a = flashAlpha;
  myText->color = c1;
}
