/*
 * Creates an object from a recipe inside an activation batch, posing the root before the builder
 * runs so the builder can read or change that pose; without a builder it returns null.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace engine {

GameObject* Template::Instantiate(const Vec3& position, const Quat& rotation, Transform* parent) const {
  if (!builder_) return nullptr;
  ActivationBatch batch(Engine::Get());
  GameObject* root = CreateObject(name_ + "(Clone)", parent);
  root->transform().SetPositionAndRotation(position, rotation);
  builder_(*root);
  return root;
}

}  // namespace engine
