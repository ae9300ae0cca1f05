#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the scene with a transform, a layer (0-31), a tag and components.
// Created through Scene::CreateObject or a Template; destroyed with Destroy at frame end.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Searches this object and its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // Searches this object and its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handlers registered under `name` on this object (and its descendants).
  void SendMessage(std::string_view name, bool includeChildren = false);
  // Depth-first search of descendants (not this object) by name, inactive ones included.
  GameObject* FindChild(std::string_view name) const;

  // Engine hooks: contact and focus delivery to every enabled component.
  void NotifyCollisionEnter(const Collision& collision);
  void NotifyTriggerEnter(Collider& other);
  void NotifyTriggerStay(Collider& other);
  void NotifyTriggerExit(Collider& other);
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);

  bool destroyRequested() const { return destroyRequested_; }
  // Changes whenever what the hierarchy under this object's root holds changes: objects
  // switched on or off or re-parented, components added, removed, enabled or disabled (not
  // moves). Walks that depend only on that (a canvas finding its elements) redo themselves
  // only when it changed.
  uint64_t hierarchyStamp() const;

  // Engine use.
  void RequestDestroy() { destroyRequested_ = true; }
  void DestroyComponentNow(Component& component);
  void WakeDeferred(Component& component);
  // A copy of this hierarchy (components copied too) under parent; wakes with the batch.
  GameObject* CopyInto(Scene& scene, Transform* parent) const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  static Component* CloneAs(const Component& source);
  Component* Attach(std::unique_ptr<Component> component, uint8_t callbacks, Component::CloneFn clone);
  void OnParentChanged();
  void HierarchyChanged();  // stamps this object's root anew
  void RefreshActiveInHierarchy();
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  uint64_t hierarchyStamp_ = 0;  // kept on roots
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallsFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallsLateUpdate;
  return mask;
}

// The copy constructor copies the settings and starts RuntimeState members fresh; a
// component that carries more from its source says so in CopiedFrom, run right after.
template <class T>
Component* GameObject::CloneAs(const Component& source) {
  if constexpr (std::is_copy_constructible_v<T>) {
    const T& original = static_cast<const T&>(source);
    T* copy = new T(original);
    if constexpr (requires { copy->CopiedFrom(original); }) copy->CopiedFrom(original);
    return copy;
  } else {
    return nullptr;
  }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(Attach(std::move(component), CallbacksOf<T>(), &GameObject::CloneAs<T>));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
