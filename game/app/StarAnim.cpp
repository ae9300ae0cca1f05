#include "game/app/StarAnim.h"

#include "engine/core/GameObject.h"

void StarAnim::Play() { gameObject().SetActive(false); }
