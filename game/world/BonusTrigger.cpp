/*
 * Passes a touch on to the run controller, then ignores further ones for delay seconds of game
 * time; Sight uses the same isReady test, so a resting trigger is not reported as a prize.
 */
#include "game/world/BonusTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/world/BoxSight.h"

namespace {
float Now() { return engine::Engine::Get().clock().time(); }
}  // namespace

bool BonusTrigger::isReady() const { return Now() > nextHitPossible; }

// The trigger sits on a layer only the player car meets.
void BonusTrigger::OnTriggerEnter(engine::Collider&) {
  if (!isReady()) return;
  // With a delay of 3, a touch at 10 s blocks others until just after 13 s.
  nextHitPossible = Now() + delay;
  if (GameManager::Instance) GameManager::Instance->BonusCheckpoint();
}

bool BonusTrigger::Sight(Sighting& out) const { return isReady() && BoxSight::Of(gameObject(), SightRole::Prize, out); }
