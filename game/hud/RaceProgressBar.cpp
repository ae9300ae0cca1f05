#include "game/hud/RaceProgressBar.h"

#include "engine/core/Objects.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"

void RaceProgressBar::Start() {
  slider = gameObject().GetComponent<engine::Slider>();
  Invoke("SetUp", [this] { SetUp(); }, 1.0f);
}

void RaceProgressBar::SetUp() {
  player = engine::FindObjectOfType<Strada_PlayerHandler>();
  if (player) playerTransform = &player->gameObject();
  goal = GameManager::Instance ? static_cast<float>(GameManager::Instance->goalLinePos) : -1.0f;
  setupDone = player && goal > 0.0f;
  if (!setupDone) gameObject().SetActive(false);
}

void RaceProgressBar::Update() {
  if (!setupDone || !slider || !playerTransform) return;
  // The raw z: the bar starts a little above 0 and fills just before the line at startZ + goal.
  if (slider->value() < 1.0f) slider->SetValue(playerTransform->transform().position().z / goal);
}
