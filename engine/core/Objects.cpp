/*
 * Forwards creation, copying, destruction and lookup to the running Engine and its scenes. Both
 * Destroy overloads only queue their target with DestroyLater, and FindObject tries the active
 * scene before the persistent one.
 */
#include "engine/core/Objects.h"

#include <algorithm>

namespace engine {

GameObject* CreateObject(std::string name, Transform* parent) {
  return Engine::Get().scenes().activeScene().CreateObject(std::move(name), parent);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  Engine& engine = Engine::Get();
  // Lives until the return, so it spans the copying, naming and placing.
  ActivationBatch batch(engine);
  Scene& scene = parent ? parent->gameObject().scene() : engine.scenes().activeScene();
  GameObject* copy = original.CopyInto(scene, parent);
  copy->SetName(original.name() + "(Clone)");
  copy->transform().SetPositionAndRotation(position, rotation);
  return copy;
}

// Records child indices on the way up from node, then replays them in reverse from copyRoot. The
// third child of the root's first child records 2, 0 and is reached by 0, then 2.
GameObject* CounterpartIn(Transform& copyRoot, const Transform& sourceRoot, const Transform& node) {
  std::vector<size_t> upward;  // child indices from node up to sourceRoot
  for (const Transform* t = &node; t != &sourceRoot; t = t->parent()) {
    const Transform* parent = t->parent();
    // The top of the hierarchy was reached without meeting sourceRoot.
    if (!parent) return nullptr;
    const auto& siblings = parent->children();
    upward.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
  }
  Transform* t = &copyRoot;
  for (auto index = upward.rbegin(); index != upward.rend(); ++index) {
    if (*index >= static_cast<size_t>(t->childCount())) return nullptr;
    t = &t->GetChild(static_cast<int>(*index));
  }
  return &t->gameObject();
}

void Destroy(GameObject* object) {
  // The request flag makes a second call return before the object is queued again.
  if (!object || object->destroyRequested()) return;
  object->RequestDestroy();
  Engine::Get().DestroyLater(*object);
}

void Destroy(Component* component) {
  if (!component) return;
  Engine::Get().DestroyLater(*component);
}

void MarkSurviveLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  Engine::Get().scenes().activeScene().MoveToSurvivors(root);
}

GameObject* FindObject(std::string_view name) {
  SceneManager& scenes = Engine::Get().scenes();
  if (GameObject* found = scenes.activeScene().Find(name)) return found;
  return scenes.persistentScene().Find(name);
}

}  // namespace engine
