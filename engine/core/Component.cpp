/*
 * Links a component to its owner and to the engine's services. Enabling goes through the owning
 * GameObject, which activates or deactivates the component, while routines and delayed calls are
 * forwarded to the current Engine with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Only the enabled flag is taken over here. Owner, wake state and list positions start at their
// defaults, and message handlers are left out because one that captured the original would still
// act on it.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), messages_() {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->HierarchyChanged();
  // Before Awake, or under an inactive object, only the flag changes and no callback is triggered
  // here.
  if (!owner_ || !awake_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    owner_->ActivateComponent(*this);
  } else {
    owner_->DeactivateComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineId Component::StartRoutine(Routine routine) {
  // Id 0 means that nothing was started.
  if (!owner_ || !owner_->activeInHierarchy() || destroyRequested_) {
    Log::Warning("routine not started: '" + owner_->name() + "' is inactive");
    return 0;
  }
  return Engine::Get().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  // Stopping does nothing once no engine is current, so it can be called during late teardown.
  if (Engine::Exists()) Engine::Get().routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Get().routines().StopAll(*this);
}

void Component::Invoke(std::string name, std::function<void()> fn, float delay, float repeatRate) {
  Engine& engine = Engine::Get();
  // The due time is absolute game time. Inside a fixed step the clock reports fixed time, so the
  // delay counts from there.
  engine.delayedCalls().Schedule(*this, std::move(name), std::move(fn), engine.clock().timeAsDouble() + delay,
                                 repeatRate);
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().delayedCalls().Cancel(*this, name); }

void Component::CancelInvoke() { Engine::Get().delayedCalls().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const {
  return Engine::Get().delayedCalls().IsScheduled(*this, name);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
  messages_.push_back({std::move(name), std::move(handler)});
}

}  // namespace engine
