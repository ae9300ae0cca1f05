/*
 * Turns the stored points into a level text and a bar fraction, then copies both to whichever
 * widgets are set.
 */
#include "game/progression/XpUi.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"

void XpUi::Start() { UpdateData(); }

void XpUi::OnEnable() { UpdateData(); }

void XpUi::UpdateData() {
  const ScoreManager* progression = ScoreManager::Instance;
  if (!progression) return;
  const int level = progression->getCurrentLevel();
  text = "LVL " + std::to_string(level);
  const float points = static_cast<float>(StoreKeys::Xp.Get());
  const float floor = ScoreManager::neededXp(level);
  float span = ScoreManager::neededXp(level + 1) - floor;
  // Keeps the division below valid when two successive levels need the same points.
  if (span <= 0.0f) span = 1.0f;
  // If this level needs 100 points and the next 300, then 150 stored points give 0.25.
  slider = (points - floor) / span;
  ShowOnWidgets();
}

// The gold stays through later refreshes, because UpdateData leaves both colours alone.
void XpUi::DidLevelUp() {
  textColor = kLevelUpGold;
  fillColor = kLevelUpGold;
  ShowOnWidgets();
}

void XpUi::ShowOnWidgets() {
  if (engine::Text* t = label.get()) {
    t->text = text;
    t->color = textColor;
  }
  if (engine::Image* b = bar.get()) {
    b->fillAmount = std::clamp(slider, 0.0f, 1.0f);
    b->color = fillColor;
  }
}
