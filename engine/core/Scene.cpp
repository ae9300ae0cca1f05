/*
 * Creates, finds, moves and destroys objects that a scene owns in one flat list, whatever their
 * place in a hierarchy. Parent links live in the transforms, so work on a hierarchy first collects
 * the subtree there and then handles each object through the list of its own scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

Scene::~Scene() { DestroyAllImmediate(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  Scene& home = parent ? parent->gameObject().scene() : *this;
  home.objects_.push_back(std::make_unique<GameObject>(home, std::move(name)));
  GameObject* object = home.objects_.back().get();
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

namespace {
// Parents are appended before their children; DestroyImmediate walks the list backwards to free
// children first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Scene::DestroyImmediate(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is flagged before any callback runs, so the Find methods pass over it during
  // OnDisable and OnDestroy.
  for (GameObject* go : subtree) go->destroyRequested_ = true;
  object.SetActive(false);  // OnDisable across the subtree, routines stopped
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) {
      Engine::Get().delayedCalls().CancelAll(*c);
      // A component that never woke gets no OnDestroy.
      if (c->awake_) c->OnDestroy();
    }
  }
  // Unlinks the object from a surviving parent, whose children list would otherwise point at freed
  // memory.
  object.transform().SetParent(nullptr, true);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    Scene& home = go->scene();
    auto found = std::find_if(home.objects_.begin(), home.objects_.end(),
                              [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (found != home.objects_.end()) home.objects_.erase(found);
  }
}

void Scene::DestroyAllImmediate() {
  // The list is tested again after each root, so objects that callbacks add to it meanwhile are
  // destroyed too.
  while (!objects_.empty()) {
    // Destroy from a root so children go with their parents.
    GameObject& root = objects_.back()->transform().root().gameObject();
    DestroyImmediate(root);
  }
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy() && !object->destroyRequested() && object->name() == name) return object.get();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto found = std::find_if(objects_.begin(), objects_.end(),
                            [&object](const std::unique_ptr<GameObject>& p) { return p.get() == &object; });
  if (found == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*found);
  objects_.erase(found);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  // scene_ has to match the list that owns the object, because DestroyImmediate and MoveSubtreeTo
  // look for it through scene().
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

void Scene::MoveToSurvivors(GameObject& root) {
  Scene& survivors = Engine::Get().scenes().persistentScene();
  if (&root.scene() != &survivors) root.scene().MoveSubtreeTo(root, survivors);
}

void Scene::MoveSubtreeTo(GameObject& root, Scene& target) {
  if (&target == this) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Only ownership changes hands; parent links and object addresses stay as they were.
  for (GameObject* go : subtree) {
    if (auto owned = go->scene().Release(*go)) target.Adopt(std::move(owned));
  }
}

}  // namespace engine
