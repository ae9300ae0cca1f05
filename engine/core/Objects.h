#pragma once
// Scene-wide object operations for game code: creation, copies, destruction, lookups.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {

// New empty active object in the active scene (or under parent, in the parent's scene).
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
// Copies a live hierarchy with its components, named "<name>(Clone)".
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// The object at the place below `copyRoot` that `node` has below `sourceRoot`, for a copy
// trading a reference into its source for its own (a copy keeps the children's order).
// nullptr when node is not below sourceRoot or the copy has no such place.
GameObject* CounterpartIn(Transform& copyRoot, const Transform& sourceRoot, const Transform& node);
// Destroys at the end of the frame; a Ref reads empty from then on. Idempotent.
void Destroy(GameObject* object);
void Destroy(Component* component);
// The object and its descendants survive scene loads (a child takes its root along).
void MarkSurviveLoad(GameObject& object);
// First active object with this name in the loaded scenes.
GameObject* FindObject(std::string_view name);

// The one component of a kind in the loaded scenes (active scene first, then survivors).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  SceneManager& scenes = Engine::Get().scenes();
  if (T* found = scenes.activeScene().FindObjectOfType<T>(includeInactive)) return found;
  return scenes.persistentScene().FindObjectOfType<T>(includeInactive);
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  SceneManager& scenes = Engine::Get().scenes();
  scenes.activeScene().FindObjectsOfType<T>(out, includeInactive);
  scenes.persistentScene().FindObjectsOfType<T>(out, includeInactive);
}

// Cached lookup: keeps `ref` and looks again only when the stored object has gone.
template <class T>
T* FindCached(Ref<T>& ref) {
  if (T* live = ref.get()) return live;
  ref = FindObjectOfType<T>();
  return ref.get();
}

}  // namespace engine
