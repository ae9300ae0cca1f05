/*
 * Ties one button to one quality level of the current window. A click only writes the level to the
 * window; the label follows by comparing the two on each update.
 */
#include "game/app/Strada_GraphicsLevel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"

void Strada_GraphicsLevel::Awake() {
  button = gameObject().GetComponent<engine::UiButton>();
  defButtonColor = engine::colors::white;
  if (engine::Text* label = text.get()) label->color = inactiveCol;
}

void Strada_GraphicsLevel::OnClick() {
  const int level = static_cast<int>(_graphicsLevel);
  // The level is a field that can hold any integer, so values outside Low to High are ignored.
  if (level < 0 || level > 2) return;
  if (engine::Window* screen = engine::Window::Current()) screen->SetQualityLevel(level);
}

void Strada_GraphicsLevel::Update() {
  engine::Text* label = text.get();
  if (!label) return;
  const engine::Window* screen = engine::Window::Current();
  // Without a window no level counts as current, and the label stays dimmed.
  const bool current = screen && screen->qualityIndex() == static_cast<int>(_graphicsLevel);
  label->color = current ? engine::colors::white : inactiveCol;
}
