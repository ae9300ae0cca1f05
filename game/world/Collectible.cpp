#include "game/world/Collectible.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/world/BoxSight.h"

// The trigger sits on a layer only the player car meets.
void Collectible::OnTriggerEnter(engine::Collider&) {
  if (GameManager::Instance) GameManager::Instance->Collect();
  gameObject().SetActive(false);
}

bool Collectible::Sight(Sighting& out) const { return BoxSight::Of(gameObject(), SightRole::Prize, out); }
