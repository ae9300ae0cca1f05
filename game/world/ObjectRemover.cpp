/*
 * Each update tests one condition, a time set in Start or the car's lead over the object, and
 * deactivates the object when it is met.
 */
#include "game/world/ObjectRemover.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kPassedBy = 10.0f;
constexpr float kRunUnderWay = 1.0f;

float Now() { return engine::Engine::Get().clock().time(); }

}  // namespace

void ObjectRemover::Start() { removeTime = Now() + static_cast<float>(delay); }

void ObjectRemover::Update() {
  if (removeType == RemoveType::timeDelay) {
    if (Now() <= removeTime) return;
    // Makes the timed hiding happen once: an object switched on again later stays visible.
    removeTime = std::numeric_limits<float>::infinity();
    gameObject().SetActive(false);
    return;
  }
  GameManager* game = GameManager::Instance;
  if (!game || game->getTimeScore() <= kRunUnderWay || !game->getPlayer()) return;
  if (game->getPlayerPos().z > transform().position().z + kPassedBy) gameObject().SetActive(false);
}
