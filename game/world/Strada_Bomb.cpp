/*
 * Deactivates the whole object, so its children go inactive with it.
 */
#include "game/world/Strada_Bomb.h"

#include "engine/core/GameObject.h"

void Strada_Bomb::Awake() { gameObject().SetActive(false); }
