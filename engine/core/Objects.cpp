#include "engine/core/Objects.h"

namespace engine {

GameObject* CreateObject(std::string name, Transform* parent) {
  return Engine::Get().scenes().activeScene().CreateObject(std::move(name), parent);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  Engine& engine = Engine::Get();
  ActivationBatch batch(engine);
  Scene& scene = parent ? parent->gameObject().scene() : engine.scenes().activeScene();
  GameObject* copy = original.CopyInto(scene, parent);
  copy->SetName(original.name() + "(Clone)");
  copy->transform().SetPositionAndRotation(position, rotation);
  return copy;
}

void Destroy(GameObject* object) {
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
