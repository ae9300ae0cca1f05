/*
 * Compares the collider pairs Bullet reports after a step with those of the step before and turns
 * the difference into callbacks on the game objects involved. Collect has to run first: it makes
 * the last lists the old ones, reads the manifolds into new ones and lets IndexAndMerge sort them
 * and mark repeats. Dispatch then walks the new pairs for enters and stays, and the old pairs for
 * trigger exits. Both rely on sorted key lists in which a pair has one key, whichever collider
 * Bullet names first.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool ContactTracker::Live(const Ref<Collider>& c) { return c && c->world_ != nullptr; }

namespace {
// The objects told about a contact of `c`: its own, and its body's if that is another one.
template <class Fn>
void ForReceivers(Collider& c, Fn fn) {
  GameObject& own = c.gameObject();
  fn(own);
  if (Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != &own) fn(body->gameObject());
}
}  // namespace

ContactTracker::ContactTracker() {
  // Dense stages touch a few hundred pairs a step; the lists keep what they grew to.
  for (auto* list : {&current_, &previous_}) list->reserve(512);
  for (auto* list : {&currentKeys_, &previousKeys_}) list->reserve(512);
  byTrigger_.reserve(512);
  points_.reserve(256);
  collision_.contacts.reserve(16);
}

bool ContactTracker::Key::operator<(const Key& other) const {
  // std::less gives a total order even for pointers to unrelated objects, which the built-in <
  // does not promise; the sort and the binary search both need one.
  std::less<const Collider*> less;
  if (a != other.a) return less(a, other.a);
  return less(b, other.b);
}

bool ContactTracker::Contains(const std::vector<KeyIndex>& sorted, const Key& key) {
  auto found = std::lower_bound(sorted.begin(), sorted.end(), key, [](const KeyIndex& e, const Key& k) { return e.first < k; });
  return found != sorted.end() && found->first == key;
}

ContactTracker::Key ContactTracker::MakeKey(const Collider* a, const Collider* b) {
  // The lower address goes first, so (a, b) and (b, a) make the same key and a pair is recognised
  // even if Bullet swaps its sides between steps.
  return std::less<const Collider*>()(a, b) ? Key{a, b} : Key{b, a};
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  // Swapping instead of copying lets both lists keep their capacity, and leaves the last step's
  // pairs in previous_ for the lookups below and for the exits in Dispatch.
  std::swap(previous_, current_);
  std::swap(previousKeys_, currentKeys_);
  current_.clear();
  currentKeys_.clear();
  points_.clear();

  // A manifold holds the points of one collider pair (one per child pair of a compound).
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const int count = manifold.getNumContacts();
    if (count == 0) continue;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    Collider* a = ColliderOf(*manifold.getBody0(), first.m_index0);
    Collider* b = ColliderOf(*manifold.getBody1(), first.m_index1);
    if (!a || !b || a == b) continue;
    const Key key = MakeKey(a, b);
    const bool wasTouching = Contains(previousKeys_, key);
    bool penetrating = false;
    // One point at or below zero distance is enough. With a nearest point at 0.01, a pair that was
    // not touching is skipped and stays new for the next step, while one that was touching is
    // kept.
    for (int i = 0; i < count && !penetrating; ++i) penetrating = manifold.getContactPoint(i).getDistance() <= 0.0f;
    if (!wasTouching && !penetrating) continue;  // near, not touching yet
    // firstContact is the size of points_ before this pair adds its own: if the first entered
    // solid pair stores 3 points, the next one starts at 3.
    Pair pair{key, a, b, a->isTrigger() || b->isTrigger(), !wasTouching, false, static_cast<int>(points_.size()), 0};
    if (pair.entered && !pair.trigger) {
      for (int i = 0; i < count; ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // Bullet's normal points from B towards A: from the other collider to this one for A.
        const btVector3 mid = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        points_.push_back({ToVec3(mid), ToVec3(point.m_normalWorldOnB), point.getDistance(), a, b});
      }
      pair.contactCount = count;
    }
    current_.push_back(pair);
  }
  IndexAndMerge();
}

void ContactTracker::IndexAndMerge() {
  for (size_t i = 0; i < current_.size(); ++i) currentKeys_.emplace_back(current_[i].key, static_cast<uint32_t>(i));
  std::sort(currentKeys_.begin(), currentKeys_.end(), [](const KeyIndex& x, const KeyIndex& y) {
    return x.first < y.first || (x.first == y.first && x.second < y.second);
  });
  // The first manifold of a pair speaks for it; later ones (rare) are dropped.
  for (size_t i = 1; i < currentKeys_.size(); ++i) {
    // Equal keys sort by index, so the earliest manifold leads its group. With one pair at indices
    // 2 and 5, entry 5 is marked and entry 2 gets reported.
    if (currentKeys_[i].first == currentKeys_[i - 1].first) current_[currentKeys_[i].second].merged = true;
  }
  byTrigger_.clear();
  for (uint32_t i = 0; i < current_.size(); ++i) {
    const Pair& pair = current_[i];
    if (!pair.trigger || pair.merged) continue;
    // A pair of two triggers is listed under both, so ForEachTouching finds it from either side.
    if (pair.key.a->isTrigger()) byTrigger_.emplace_back(pair.key.a, i);
    if (pair.key.b->isTrigger()) byTrigger_.emplace_back(pair.key.b, i);
  }
  std::sort(byTrigger_.begin(), byTrigger_.end(), [](const auto& x, const auto& y) {
    return std::less<const Collider*>()(x.first, y.first) || (x.first == y.first && x.second < y.second);
  });
}

void ContactTracker::Dispatch() {
  for (size_t i = 0; i < current_.size(); ++i) {
    const Pair& pair = current_[i];
    // Tested for each pair as its turn comes, because a callback for an earlier pair may have
    // taken one of these colliders out of the world.
    if (pair.merged || !Live(pair.a) || !Live(pair.b)) continue;
    if (!pair.trigger) {
      if (pair.entered) DeliverCollision(pair);
    } else {
      DeliverTrigger(pair, pair.entered ? &GameObject::NotifyTriggerEnter : &GameObject::NotifyTriggerStay);
    }
  }
  for (const Pair& pair : previous_) {
    if (!pair.trigger || pair.merged || Contains(currentKeys_, pair.key)) continue;
    // Leaving the world (disabled, deactivated, destroyed) is not an exit.
    if (Live(pair.a) && Live(pair.b)) DeliverTrigger(pair, &GameObject::NotifyTriggerExit);
  }
}

void ContactTracker::DeliverTrigger(const Pair& pair, void (GameObject::*notify)(Collider&)) {
  Collider& a = *pair.a;
  Collider& b = *pair.b;
  ForReceivers(a, [&](GameObject& receiver) { (receiver.*notify)(b); });
  // The callbacks for a may have destroyed b, so its Ref is tested again before b hears of the
  // contact.
  if (!pair.b) return;
  ForReceivers(b, [&](GameObject& receiver) { (receiver.*notify)(a); });
}

void ContactTracker::DeliverCollision(const Pair& pair) {
  Collider& a = *pair.a;
  Collider& b = *pair.b;
  FillCollision(a, b, pair, true);
  ForReceivers(a, [&](GameObject& receiver) { receiver.NotifyCollisionEnter(collision_); });
  if (!pair.a || !pair.b) return;
  // Both sides share collision_, so it is filled again from b's view once a's receivers are done
  // with it.
  FillCollision(b, a, pair, false);
  ForReceivers(b, [&](GameObject& receiver) { receiver.NotifyCollisionEnter(collision_); });
}

void ContactTracker::FillCollision(Collider& self, Collider& other, const Pair& pair, bool selfIsA) {
  Rigidbody* selfBody = self.attachedRigidbody();
  Rigidbody* otherBody = other.attachedRigidbody();
  collision_.collider = &other;
  collision_.gameObject = &other.gameObject();
  collision_.rigidbody = otherBody;
  collision_.transform = &other.transform();
  const Vec3 selfVelocity = selfBody ? selfBody->velocityBeforeStep_ : Vec3(0.0f);
  const Vec3 otherVelocity = otherBody ? otherBody->velocityBeforeStep_ : Vec3(0.0f);
  // The solver has already changed the bodies' velocities, hence the ones saved before the step.
  // If this body moved at 10 along x into a static collider, it gets -10 and the other side gets
  // +10.
  collision_.relativeVelocity = otherVelocity - selfVelocity;
  collision_.contacts.clear();
  for (int i = 0; i < pair.contactCount; ++i) {
    ContactPoint p = points_[static_cast<size_t>(pair.firstContact + i)];
    if (!selfIsA) {
      // points_ holds A's view; for B the normal has to point the other way and the two colliders
      // trade places.
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
    collision_.contacts.push_back(p);
  }
}

}  // namespace engine
