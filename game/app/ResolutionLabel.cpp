/*
 * Polls the window on each update and compares its size with the pair last written.
 */
#include "game/app/ResolutionLabel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"

void ResolutionLabel::Update() {
  const engine::Window* screen = engine::Window::Current();
  if (!screen || (screen->width() == shownWidth_ && screen->height() == shownHeight_)) return;
  engine::Text* label = gameObject().GetComponent<engine::Text>();
  if (!label) return;
  // Recorded only once a label is found, so a missing one is tried again next time.
  shownWidth_ = screen->width();
  shownHeight_ = screen->height();
  label->text = std::to_string(screen->width()) + " x " + std::to_string(screen->height());
}
