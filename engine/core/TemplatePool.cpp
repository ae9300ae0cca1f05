/*
 * Reuses the first pooled object that is switched off, posing it before SetActive so that OnEnable
 * sees the new place. When none is free, it prunes dead references and instantiates another.
 */
#include "engine/core/TemplatePool.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

GameObject* TemplatePool::Take(const Template& recipe, const Vec3& position, const Quat& rotation) {
  for (const Ref<GameObject>& object : made_) {
    if (!object || object->activeSelf()) continue;
    object->transform().SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return object.get();
  }
  std::erase_if(made_, [](const Ref<GameObject>& object) { return !object; });  // gone with their scene
  GameObject* made = recipe.Instantiate(position, rotation);
  if (made) made_.emplace_back(made);
  return made;
}

}  // namespace engine
