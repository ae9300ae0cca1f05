/*
 * Scales the turn by frame time, so the rate does not depend on the frame rate.
 */
#include "game/world/Spinner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Spinner::Update() {
  transform().Rotate({0.0f, degreesPerSecond * engine::Engine::Get().clock().deltaTime(), 0.0f});
}
