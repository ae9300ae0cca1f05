#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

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

size_t ContactTracker::KeyHash::operator()(const Key& k) const {
  const size_t a = std::hash<const void*>()(k.a);
  return a ^ (std::hash<const void*>()(k.b) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

ContactTracker::Key ContactTracker::MakeKey(const Collider* a, const Collider* b) {
  return std::less<const Collider*>()(a, b) ? Key{a, b} : Key{b, a};
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  std::swap(previous_, current_);
  current_.clear();
  currentIndex_.clear();
  previousKeys_.clear();
  for (const Pair& p : previous_) previousKeys_.insert(p.key);
  points_.clear();

  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const int count = manifold.getNumContacts();
    if (count == 0) continue;
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    for (int i = 0; i < count; ++i) {
      const btManifoldPoint& point = manifold.getContactPoint(i);
      Collider* a = ColliderOf(objectA, point.m_index0);
      Collider* b = ColliderOf(objectB, point.m_index1);
      if (!a || !b || a == b) continue;
      const Key key = MakeKey(a, b);
      const bool wasTouching = previousKeys_.contains(key);
      if (!wasTouching && point.getDistance() > 0.0f) continue;  // near, not touching yet
      auto [it, inserted] = currentIndex_.try_emplace(key, current_.size());
      if (inserted) {
        current_.push_back({key, a, b, a->isTrigger() || b->isTrigger(), !wasTouching,
                            static_cast<int>(points_.size()), 0});
      }
      Pair& pair = current_[it->second];
      if (!pair.entered || pair.trigger || pair.a.get() != a) continue;
      // Bullet's normal points from B towards A: from the other collider to this one for A.
      const btVector3 mid = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      if (pair.firstContact + pair.contactCount != static_cast<int>(points_.size())) continue;  // keep them contiguous
      points_.push_back({ToVec3(mid), ToVec3(point.m_normalWorldOnB), point.getDistance(), a, b});
      ++pair.contactCount;
    }
  }
}

void ContactTracker::Dispatch() {
  for (size_t i = 0; i < current_.size(); ++i) {
    const Pair& pair = current_[i];
    if (!Live(pair.a) || !Live(pair.b)) continue;
    if (!pair.trigger) {
      if (pair.entered) DeliverCollision(pair);
    } else {
      DeliverTrigger(pair, pair.entered ? &GameObject::NotifyTriggerEnter : &GameObject::NotifyTriggerStay);
    }
  }
  for (const Pair& pair : previous_) {
    if (!pair.trigger || currentIndex_.contains(pair.key)) continue;
    // Leaving the world (disabled, deactivated, destroyed) is not an exit.
    if (Live(pair.a) && Live(pair.b)) DeliverTrigger(pair, &GameObject::NotifyTriggerExit);
  }
}

void ContactTracker::DeliverTrigger(const Pair& pair, void (GameObject::*notify)(Collider&)) {
  Collider& a = *pair.a;
  Collider& b = *pair.b;
  ForReceivers(a, [&](GameObject& receiver) { (receiver.*notify)(b); });
  if (!pair.b) return;
  ForReceivers(b, [&](GameObject& receiver) { (receiver.*notify)(a); });
}

void ContactTracker::DeliverCollision(const Pair& pair) {
  Collider& a = *pair.a;
  Collider& b = *pair.b;
  FillCollision(a, b, pair, true);
  ForReceivers(a, [&](GameObject& receiver) { receiver.NotifyCollisionEnter(collision_); });
  if (!pair.a || !pair.b) return;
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
  collision_.relativeVelocity = otherVelocity - selfVelocity;
  collision_.contacts.clear();
  for (int i = 0; i < pair.contactCount; ++i) {
    ContactPoint p = points_[static_cast<size_t>(pair.firstContact + i)];
    if (!selfIsA) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
    collision_.contacts.push_back(p);
  }
}

}  // namespace engine
