/*
 * Polls the stored rank of the stage that Stage picks and copies it into the label.
 */
#include "game/garage/TextRank.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/progression/StoreKeys.h"

void TextRank::Start() {
  text = gameObject().GetComponent<engine::Text>();
  if (engine::Text* label = text.get()) label->text.clear();
}

LevelName TextRank::Stage() const {
  if (stage) return *stage;
  return GameManager::Instance ? GameManager::Instance->currentLevel : LevelName::MotorBay;
}

void TextRank::Update() {
  engine::Text* label = text.get();
  if (isEditor || !label) return;
  const int rank = StoreKeys::StageRank.For(Stage()).Get();
  // shown_ lets the first pass write even when the rank equals the initial 0 in r, which gives the
  // waiting text.
  if (shown_ && rank == r) return;
  shown_ = true;
  r = rank;
  label->text = rank > 0 ? std::string("WORLD RANK: #").append(std::to_string(rank)) : "WORLD RANK: ...";
}
