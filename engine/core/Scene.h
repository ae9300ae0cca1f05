#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The objects of one loaded scene (or of the survive-load set). Owns every object in it,
// roots and children alike.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // New active object; a parent puts it in the parent's scene.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Runs OnDisable and OnDestroy over the subtree and frees it now. Engine use; game code
  // calls Destroy, which waits for the end of the frame.
  void DestroyImmediate(GameObject& object);
  void DestroyAllImmediate();

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // Moves a root and its subtree to the survive-load set.
  void MoveToSurvivors(GameObject& root);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  // First active object with this name.
  GameObject* Find(std::string_view name) const;

 private:
  friend class GameObject;
  void MoveSubtreeTo(GameObject& root, Scene& target);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->destroyRequested() || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->destroyRequested() || (!includeInactive && !object->activeInHierarchy())) continue;
    object->GetComponents<T>(out);
  }
}

}  // namespace engine
