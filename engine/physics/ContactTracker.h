#pragma once
#include <cstdint>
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
  // After the Bullet step, before anything changes the world.
  void Collect(btDispatcher& dispatcher);
  // Callbacks on the main thread; safe against callbacks that change the world.
  void Dispatch();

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
  std::vector<ContactPoint> points_;  // contact points of the entered solid pairs, A's view
  Collision collision_;               // reused for every report
};

}  // namespace engine
