#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Lifecycle callbacks a component receives through the per-frame lists; detected from the
// overrides at AddComponent so the loop only visits components that use them.
enum CallbackMask : uint8_t {
  kCallsUpdate = 1 << 0,
  kCallsFixedUpdate = 1 << 1,
  kCallsLateUpdate = 1 << 2,
};

// Behaviour attached to a GameObject. The engine calls, in this order:
//   Awake       once, when the object is first active (after the whole template or scene
//               builder that created it has run, so configured fields are set)
//   OnEnable    each time it becomes enabled and its object active in the hierarchy
//   Start       once, before its first FixedUpdate or Update, when siblings exist
//   FixedUpdate every physics step, before the physics world steps
//   Update      every frame
//   LateUpdate  every frame, after all Updates, routines and delayed calls
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, when destroyed (only if it was awake)
// Collision and trigger callbacks run right after the physics step they came from.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine until its first wait; it ends when this component is destroyed or its
  // object deactivated. Returns an id for StopRoutine.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);  // idempotent
  void StopAllRoutines();

  // Calls fn after `delay` seconds of game time, then every `repeatRate` seconds if > 0.
  // The name lets CancelInvoke and IsInvoking find it again.
  void Invoke(std::string name, std::function<void()> fn, float delay, float repeatRate = 0.0f);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Handler reached by GameObject::SendMessage(name).
  void OnMessage(std::string name, std::function<void()> handler);

  // Game code never calls these; the engine does.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class ComponentLists;
  friend class Engine;
  friend class Scene;

  using CloneFn = Component* (*)(const Component&);

  GameObject* owner_ = nullptr;
  CloneFn clone_ = nullptr;
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and not yet OnDisable
  bool destroyRequested_ = false;
  int listIndex_[3] = {-1, -1, -1};
  int startIndex_ = -1;
  struct MessageHandler {
    std::string name;
    std::function<void()> handler;
  };
  std::vector<MessageHandler> messages_;
};

}  // namespace engine
