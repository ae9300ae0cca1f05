#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Collider;

// Turns Bullet's contact manifolds into one report per collider pair: collision enter for
// solid pairs, trigger enter, stay and exit for pairs with a trigger. A pair starts touching
// when a point penetrates and keeps touching while Bullet keeps any point for it, so resting
// contacts do not flicker.
class ContactTracker {
 public:
  ContactTracker();
  // After the Bullet step, before anything changes the world.
  void Collect(btDispatcher& dispatcher);
  // Callbacks on the main thread; safe against callbacks that change the world.
  void Dispatch();
  // Calls fn(Collider&) for each collider still in the world that touched `trigger` at the
  // last step, each once.
  template <class Fn>
  void ForEachTouching(const Collider& trigger, Fn fn) const;

 private:
  struct Key {
    const Collider* a;
    const Collider* b;
    bool operator==(const Key&) const = default;
    bool operator<(const Key& other) const;
  };
  struct Pair {
    Key key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
    bool entered;  // not touching in the step before
    bool merged;   // a later manifold of a pair already listed
    int firstContact;
    int contactCount;
  };
  using KeyIndex = std::pair<Key, uint32_t>;  // sorted for lookups; pairs stay in Bullet's order
  static Key MakeKey(const Collider* a, const Collider* b);
  static bool Contains(const std::vector<KeyIndex>& sorted, const Key& key);
  void IndexAndMerge();
  static bool Live(const Ref<Collider>& c);  // still in the world
  void Deliver(const Pair& pair);
  void DeliverCollision(const Pair& pair);
  void DeliverTrigger(const Pair& pair, void (GameObject::*notify)(Collider&));
  void FillCollision(Collider& self, Collider& other, const Pair& pair, bool selfIsA);

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<KeyIndex> currentKeys_;
  std::vector<KeyIndex> previousKeys_;
  std::vector<std::pair<const Collider*, uint32_t>> byTrigger_;  // trigger pairs by trigger, sorted
  std::vector<ContactPoint> points_;  // contact points of the entered solid pairs, A's view
  Collision collision_;               // reused for every report
};

template <class Fn>
void ContactTracker::ForEachTouching(const Collider& trigger, Fn fn) const {
  auto at = std::lower_bound(byTrigger_.begin(), byTrigger_.end(), &trigger,
                             [](const auto& entry, const Collider* c) { return std::less<const Collider*>()(entry.first, c); });
  for (; at != byTrigger_.end() && at->first == &trigger; ++at) {
    const Pair& pair = current_[at->second];
    const Ref<Collider>& other = pair.a.get() == &trigger ? pair.b : pair.a;
    if (Live(other)) fn(*other);
  }
}

}  // namespace engine
