/*
 * Deactivates its own object once the base class's animation calls Done.
 */
#include "game/app/StarAnim.h"

#include "engine/core/GameObject.h"

void StarAnim::Done() { gameObject().SetActive(false); }
