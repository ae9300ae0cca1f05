#include "game/world/Goal.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace {
constexpr float kPlaceAfter = 2.0f;  // the car has woken and told the run controller its start by then
}  // namespace

void Goal::Start() { Invoke("Place", [this] { Place(); }, kPlaceAfter); }

void Goal::Place() {
  const GameManager* game = GameManager::Instance;
  if (!game || game->goalLinePos <= 0) return;
  transform().SetPosition({0.0f, 0.0f, static_cast<float>(game->goalLinePos + game->startZ)});
}
