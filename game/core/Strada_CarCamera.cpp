#include "game/core/Strada_CarCamera.h"


#include "engine/core/Engine.h"

void Strada_CarCamera::Shake(float seconds) {
  shakeUntil = engine::Engine::Get().clock().time() + seconds;
}
