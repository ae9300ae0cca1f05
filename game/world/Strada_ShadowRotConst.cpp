/*
 * Overwrites the world rotation each frame with a fixed 90 degree pitch and the parent's yaw,
 * which cancels the parent's pitch and roll.
 */
#include "game/world/Strada_ShadowRotConst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void Strada_ShadowRotConst::Start() {
  if (engine::Transform* parent = transform().parent()) root = &parent->gameObject();
}

void Strada_ShadowRotConst::Update() {
  const engine::GameObject* parent = root.get();
  if (!parent) return;
  transform().SetRotation(engine::EulerDegrees(90.0f, parent->transform().eulerAngles().y, 0.0f));
}
