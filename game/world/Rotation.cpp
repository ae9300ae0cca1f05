/*
 * Scales the turn by frame time: 45 degrees per second gives 0.75 degrees in a 1/60 second frame.
 */
#include "game/world/Rotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void Rotation::Update() {
  transform().Rotate(engine::Vec3(0.0f, rotSpeed * engine::Engine::Get().clock().deltaTime(), 0.0f), true);
}
