/*
 * Keeps a node's components in step with whether the node is active. SetActive, attaching and
 * re-parenting lead to the activation helpers, which wake a component once, mark it live, call
 * OnEnable and enter it in the engine's lists; going inactive ends the live state but leaves the
 * component awake. Callbacks may change the very state being walked, so flags are read again after
 * them and component vectors are walked by index where waking can add to them. Structural changes
 * stamp the root of the hierarchy, which lets cached walks tell they are stale.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Marks this object and its components dead before touching the links. The parent drops its
// pointer here, and the children become roots rather than keep a dangling parent.
GameObject::~GameObject() {
  MarkDead();
  for (auto& c : components_) c->MarkDead();
  if (Transform* parent = transform_.parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform_), siblings.end());
  }
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  HierarchyChanged();
  RefreshActiveInHierarchy();
}

// Stops where the effective state is unchanged: switching on a child of an inactive parent alters
// activeSelf_ but runs no callbacks, and its descendants are not visited.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Get();
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.awake_) {
        if (engine.inBatch()) continue;  // the batch wakes it when it ends
        c.awake_ = true;
        c.Awake();
        if (!activeInHierarchy_) return;  // Awake deactivated us
      }
      if (c.enabled_) ActivateComponent(c);
    }
  } else {
    for (auto& c : components_) DeactivateComponent(*c);
  }
  for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ActivateComponent(Component& c) {
  if (c.live_ || !c.awake_ || c.destroyRequested_) return;
  // Set before OnEnable so a nested activation returns at once. OnEnable may also switch the
  // component off again, hence the second test before it joins the lists.
  c.live_ = true;
  c.OnEnable();
  if (c.live_) Engine::Get().lists().GoLive(c);
}

void GameObject::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  Engine& engine = Engine::Get();
  engine.lists().GoDormant(c);
  engine.routines().StopAll(c);
  c.OnDisable();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks, Component::CloneFn clone) {
  Component* c = component.get();
  c->owner_ = this;
  c->callbacks_ = callbacks;
  c->clone_ = clone;
  components_.push_back(std::move(component));
  HierarchyChanged();
  Engine& engine = Engine::Get();
  // Inside a batch waking is handed to the engine; on an inactive object it waits for the first
  // activation.
  if (engine.inBatch()) {
    engine.DeferAwake(*c);
  } else if (activeInHierarchy_) {
    c->awake_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_) ActivateComponent(*c);
  }
  return c;
}

// Expects c to belong to this object. OnDestroy goes just to a component that was awake, after any
// OnDisable. The lookup comes last because those callbacks may have changed the vector; erasing
// frees c, so it must not be used afterwards.
void GameObject::DestroyComponentNow(Component& c) {
  HierarchyChanged();
  DeactivateComponent(c);
  Engine::Get().delayedCalls().CancelAll(c);
  if (c.awake_) c.OnDestroy();
  auto found = std::find_if(components_.begin(), components_.end(),
                            [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (found != components_.end()) components_.erase(found);
}

// An object that is inactive at this point leaves awake_ false, so RefreshActiveInHierarchy can
// wake the component on a later activation.
void GameObject::WakeDeferred(Component& c) {
  if (!activeInHierarchy_ || c.destroyRequested_) return;
  if (!c.awake_) {
    c.awake_ = true;
    c.Awake();
  }
  if (c.enabled_ && activeInHierarchy_) ActivateComponent(c);
}

GameObject* GameObject::CopyInto(Scene& scene, Transform* parent) const {
  GameObject* copy = scene.CreateObject(name_, parent);
  copy->tag_ = tag_;
  copy->layer_ = layer_;
  // Set before components are attached, so a copy of a switched-off object does not wake them.
  copy->SetActive(activeSelf_);
  copy->transform_.SetLocalPosition(transform_.localPosition());
  copy->transform_.SetLocalRotation(transform_.localRotation());
  copy->transform_.SetLocalScale(transform_.localScale());
  for (const auto& c : components_) {
    if (c->destroyRequested_ || !c->clone_) continue;
    if (Component* cloned = c->clone_(*c)) copy->Attach(std::unique_ptr<Component>(cloned), c->callbacks_, c->clone_);
  }
  // A child on its way out (a wheel model just swapped) is not part of the copy.
  for (const Transform* child : transform_.children()) {
    if (!child->gameObject().destroyRequested_) child->gameObject().CopyInto(scene, &copy->transform_);
  }
  return copy;
}

void GameObject::HierarchyChanged() { transform_.root().gameObject().hierarchyStamp_ = Engine::Get().NextHierarchyStamp(); }

uint64_t GameObject::hierarchyStamp() const {
  const Transform* root = &transform_;
  while (root->parent()) root = root->parent();
  return root->gameObject().hierarchyStamp_;
}

void GameObject::OnParentChanged() {
  HierarchyChanged();
  if (Transform* parent = transform_.parent()) {
    Scene& parentScene = parent->gameObject().scene();
    // The scene changes before the refresh, so callbacks triggered by the new parent's active
    // state run after the move.
    if (&parentScene != scene_) scene_->MoveSubtreeTo(*this, parentScene);
  }
  RefreshActiveInHierarchy();
}

void GameObject::SendMessage(std::string_view name, bool includeChildren) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Inactive and disabled components still receive messages; a pending destruction is what
    // excludes one.
    if (c.destroyRequested_) continue;
    for (auto& m : c.messages_) {
      if (m.name == name) m.handler();
    }
  }
  if (!includeChildren) return;
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    transform_.children_[i]->gameObject().SendMessage(name, true);
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (Transform* child : transform_.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* deeper = child->gameObject().FindChild(name)) return deeper;
  }
  return nullptr;
}

namespace {
template <class Fn>
void ForLiveComponents(const std::vector<std::unique_ptr<Component>>& components, Fn fn) {
  // The size is read again on each turn, so a component added by a callback is visited in the same
  // pass if it is live.
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (c.isActiveAndEnabled()) fn(c);
  }
}
}  // namespace

void GameObject::NotifyCollisionEnter(const Collision& collision) {
  ForLiveComponents(components_, [&](Component& c) { c.OnCollisionEnter(collision); });
}
void GameObject::NotifyTriggerEnter(Collider& other) {
  ForLiveComponents(components_, [&](Component& c) { c.OnTriggerEnter(other); });
}
void GameObject::NotifyTriggerStay(Collider& other) {
  ForLiveComponents(components_, [&](Component& c) { c.OnTriggerStay(other); });
}
void GameObject::NotifyTriggerExit(Collider& other) {
  ForLiveComponents(components_, [&](Component& c) { c.OnTriggerExit(other); });
}
void GameObject::NotifyFocus(bool hasFocus) {
  ForLiveComponents(components_, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void GameObject::NotifyPause(bool paused) {
  ForLiveComponents(components_, [&](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
