#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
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
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Pair {
    Key key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
    bool entered;  // not touching in the step before
    int firstContact;
    int contactCount;
  };
  static Key MakeKey(const Collider* a, const Collider* b);
  static bool Live(const Ref<Collider>& c);  // still in the world
  void Deliver(const Pair& pair);
  void DeliverCollision(const Pair& pair);
  void DeliverTrigger(const Pair& pair, void (GameObject::*notify)(Collider&));
  void FillCollision(Collider& self, Collider& other, const Pair& pair, bool selfIsA);

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::unordered_map<Key, size_t, KeyHash> currentIndex_;
  std::unordered_set<Key, KeyHash> previousKeys_;
  std::vector<ContactPoint> points_;  // contact points of the entered solid pairs, A's view
  Collision collision_;               // reused for every report
};

}  // namespace engine
