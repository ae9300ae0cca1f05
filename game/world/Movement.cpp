/*
 * Adds the velocity times the frame's duration, so the speed does not depend on frame rate.
 */
#include "game/world/Movement.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void Movement::Update() {
  transform().SetPosition(transform().position() + movementVector * engine::Engine::Get().clock().deltaTime());
}
