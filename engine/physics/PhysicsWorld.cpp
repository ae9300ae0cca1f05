/*
 * Mirrors the game's Rigidbody and Collider components in a Bullet world, steps it and answers
 * spatial queries. Components register through Add, which queues colliders; ResolveStructure later
 * places each one as part of a body's compound shape or as an object of its own. FixedStep pushes
 * changed Transforms to Bullet, applies forces and drag, steps, pulls the new poses back and
 * reports contacts, in that order. Transform observers fill the moved lists through NoteMoved, so
 * a push looks only at what changed. Raycast, OverlapBox and OverlapSphere push first, so they see
 * moves made since the last step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyTag.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemoryPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ClosestBoxRay.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/ReservedImpulseSolver.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// The newest world takes this over and remembers the one before it; its destructor hands the place
// back, so worlds can nest.
PhysicsWorld* current = nullptr;
// Ray lengths are cut to this. An infinite maxDistance times a zero direction component would
// otherwise make the end point NaN.
constexpr float kMaxRayLength = 1e6f;

// Which pairs Bullet may consider: the layer matrix, never a body with itself, never two
// unmoving things, and solid pairs only when one side is dynamic.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const BodyTag* a = TagOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const BodyTag* b = TagOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b || !world_.LayersCollide(a->layer, b->layer)) return false;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
    // Example: a kinematic body and a static solid collider pass this line but fail the last one,
    // as neither is dynamic. Make the static one a trigger and the line between lets the pair
    // through.
    if (!a->rigidbody && !b->rigidbody) return false;
    if (a->kind == BodyTag::Kind::Trigger || b->kind == BodyTag::Kind::Trigger) return true;
    return IsDynamic(*a) || IsDynamic(*b);
  }

 private:
  // The kind is tested first because static colliders and free-standing triggers have no rigidbody
  // in their tag to ask.
  static bool IsDynamic(const BodyTag& tag) { return tag.kind == BodyTag::Kind::Body && !tag.rigidbody->isKinematic(); }
  const PhysicsWorld& world_;
};

// Every collider a sphere touches: Bullet's broadphase finds the candidates, each collider
// then answers exactly (cheaper than Bullet's contact test, which runs EPA on deep overlaps).
// Collects what the broadphase finds in a region that also passes the exact test: touching the
// sphere, or for a box query (radius below 0) having bounds that overlap the box.
class OverlapCallback : public btBroadphaseAabbCallback {
 public:
  OverlapCallback(const Vec3& center, float radius, const QueryFilter& filter, std::vector<Collider*>& results)
      : center_(center), radius_(radius), filter_(filter), results_(results) {}
  OverlapCallback(const Bounds& box, const QueryFilter& filter, std::vector<Collider*>& results)
      : center_(box.center), radius_(-1.0f), box_(box), filter_(filter), results_(results) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter_.MayHit(object)) return true;
    const BodyTag& tag = *TagOf(object);
    if (tag.kind != BodyTag::Kind::Body) {
      Consider(*tag.collider);
    } else {
      // A body is a single object to the broadphase, so its colliders are tested one by one and
      // only those that really touch are returned.
      for (Collider* child : tag.rigidbody->colliders()) Consider(*child);
    }
    return true;
  }

 private:
  void Consider(Collider& collider) {
    if (!filter_.Accepts(collider)) return;
    // The negative radius can stand for a box query because OverlapSphere turns away radii that
    // are not above zero.
    const bool touches = radius_ < 0.0f ? collider.bounds().Intersects(box_) : collider.IntersectsSphere(center_, radius_);
    if (touches) results_.push_back(&collider);
  }

  Vec3 center_;
  float radius_;
  Bounds box_;
  QueryFilter filter_;
  std::vector<Collider*>& results_;
};

const Transform* RootOf(const Transform& t) {
  const Transform* root = &t;
  while (root->parent()) root = root->parent();
  return root;
}

// What the densest stage's world peaks at, by block size: broadphase nodes and proxies, contact
// algorithms, bodies and shapes. Made once for the process, so a run's world reaches its
// largest on blocks made beforehand instead of asking the heap mid-run.
void ReserveBulletBlocks() {
  constexpr std::pair<size_t, size_t> kBlocks[] = {{128, 1280}, {256, 320}, {512, 256}, {1024, 160}};
  for (const auto& [size, count] : kBlocks) BulletMemoryPool::Reserve(size, count);
}

constexpr int kIslandRoom = 2048;

bool SamePose(const btTransform& a, const btTransform& b) {
  // Squared lengths are compared, so the limit is a difference of 1e-5. A child moved by 0.001
  // gives 1e-6, well above 1e-10, and counts as moved.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && (a.getRotation() - b.getRotation()).length2() < 1e-10f;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), previous_(current) {
  BulletMemoryPool::Install();  // in place since start-up; named here so it is linked in
  ReserveBulletBlocks();
  // Every bit is set at first, so each layer collides with each until IgnoreLayerCollision clears
  // a bit.
  collides_.fill(kAllLayers);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<ReservedImpulseSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  // The island finder's list has room for a busy stage's objects from the start.
  world_->getSimulationIslandManager()->getUnionFind().allocate(kIslandRoom);
  world_->setGravity(ToBullet(gravity_));
  // Sleeping and static objects keep their bounds; moved ones are updated when pushed.
  world_->setForceUpdateAllAabbs(false);
  // Installed before the first object goes in, because Bullet asks the filter when a pair is
  // formed and does not judge cached pairs again.
  filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  contacts_ = std::make_unique<ContactTracker>();
  // Pools switch cars off and on all run; these lists keep their capacity.
  for (auto* list : {&pending_, &placing_, &movedColliders_, &pushingColliders_, &scratch_}) list->reserve(256);
  owned_.reserve(512);  // a stage's static colliders and triggers, road pieces coming and going
  movedBodies_.reserve(128);
  pushingBodies_.reserve(128);
  current = this;
  engine.AddSystem(*this);
  AdoptLiveComponents(engine);
}

void PhysicsWorld::AdoptLiveComponents(Engine& engine) {
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  for (Scene* scene : {&engine.scenes().activeScene(), &engine.scenes().persistentScene()}) {
    scene->FindObjectsOfType<Rigidbody>(bodies);
    scene->FindObjectsOfType<Collider>(colliders);
  }
  // Bodies go first: Add(Rigidbody) re-homes the registered colliders below it, and at this point
  // there are none yet, so nothing is queued twice.
  for (Rigidbody* body : bodies) {
    if (body->isActiveAndEnabled()) Add(*body);
  }
  for (Collider* collider : colliders) {
    if (collider->isActiveAndEnabled()) Add(*collider);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // After Shutdown engine_ is null and this is skipped; the lists are empty by then too, so
  // detaching again does nothing.
  if (engine_) engine_->RemoveSystem(*this);
  DetachEverything();
  if (current == this) current = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::Shutdown() {
  DetachEverything();
  engine_ = nullptr;  // the engine is going away; it no longer calls us
}

// Colliders go before bodies, because removing a body re-homes the colliders it still has and
// would put them back in the queue. Remove erases what it is given from its list, which is what
// ends both loops.
void PhysicsWorld::DetachEverything() {
  while (!colliders_.empty()) Remove(*colliders_.back());
  while (!bodies_.empty()) Remove(*bodies_.back());
  for (btActionInterface* action : actions_) world_->removeAction(action);
  actions_.clear();
  pending_.clear();
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBullet(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const int a = Layer(layerA);
  const int b = Layer(layerB);
  if (ignore) {
    // The matrix is kept symmetric so that the order of the two layers does not matter. Ignoring 3
    // and 5 clears bit 5 in row 3 and bit 3 in row 5.
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  } else {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  }
  // Pairs that already overlap were judged by the old matrix, so every object has to form its
  // pairs again.
  RefreshAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

void PhysicsWorld::SetLayerName(int layer, std::string name) { layerNames_[Layer(layer)] = std::move(name); }

// If two layers share a name, the lower index wins.
int PhysicsWorld::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (layerNames_[i] == name) return i;
  }
  return -1;
}

int PhysicsWorld::bodyCount() const { return world_->getNumCollisionObjects(); }

// --- registration -------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  // Adding only queues the collider. It is placed at the next step or at a query that pushes, so a
  // Rigidbody added after it but before then is still found as its body.
  if (collider.world_ == this) return;
  collider.world_ = this;
  colliders_.push_back(&collider);
  pending_.push_back(&collider);
  collider.transform().AddObserver(collider);
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  DetachHome(collider);
  std::erase(colliders_, &collider);
  std::erase(pending_, &collider);
  if (collider.moveQueued_) std::erase(movedColliders_, &collider);
  collider.moveQueued_ = false;
  collider.transform().RemoveObserver(collider);
  // ContactTracker reads this to tell whether a collider is still in the world, so contacts
  // already collected for it are no longer reported.
  collider.world_ = nullptr;
}

void PhysicsWorld::NoteMoved(Collider& c) {
  if (!c.placed_) return;  // placing reads the pose
  if (!c.ownsObject_) {
    // Part of a body's shape: the body looks at its colliders when it is pushed.
    if (c.attached_ && c.attached_ != pulling_) NoteMoved(*c.attached_);
    return;
  }
  // One entry is enough however often the collider moves between two pushes, as the push reads the
  // latest pose.
  if (c.moveQueued_) return;
  c.moveQueued_ = true;
  movedColliders_.push_back(&c);
}

void PhysicsWorld::NoteMoved(Rigidbody& body) {
  // While PullBodies writes Bullet's pose to this body's Transform, the move comes back through
  // the observer and must not be queued as a change made by the game.
  if (&body == pulling_ || body.moveQueued_) return;
  body.moveQueued_ = true;
  movedBodies_.push_back(&body);
}

void PhysicsWorld::Rehome(Collider& collider) {
  // This erases the collider from owned_ or from its body's colliders_ at once, so a caller
  // looping over one of those lists has to work on a copy or stop after the call.
  DetachHome(collider);
  pending_.push_back(&collider);
  structureDirty_ = true;
}

Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
  Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
  // If the body found is not in this world, the search does not go on above it; the collider is
  // then placed as if it had no body.
  return body && body->world_ == this ? body : nullptr;
}

void PhysicsWorld::Home(Collider& c) {
  Rigidbody* body = BodyFor(c);
  const Vec3 scale = c.transform().lossyScale();
  // The shape and the object outlive a stay out of the world (a pooled car switched off).
  if (!c.shape_ || c.shapeStale_ || scale != c.syncedScale_) c.shape_ = c.MakeShape();
  c.shapeStale_ = false;
  c.placed_ = true;
  // The pose is read during placing, so the change count is taken here and a later push reacts
  // only to newer moves.
  c.syncedChange_ = c.transform().changeCount();
  c.syncedScale_ = scale;
  c.attached_ = body;
  c.homeRoot_ = RootOf(c.transform());
  if (body && !c.isTrigger_) {
    c.ownsObject_ = false;
    body->colliders_.push_back(&c);
    // Only marked here: ResolveStructure rebuilds after all waiting colliders are placed, so a
    // body that gains five of them is rebuilt once.
    body->shapeDirty_ = true;
    return;
  }
  c.ownsObject_ = true;
  // A trigger below a body keeps its own object but carries the body in its tag, which lets
  // PairFilter drop pairs between the trigger and its own body.
  c.tag_ = {c.isTrigger_ ? BodyTag::Kind::Trigger : BodyTag::Kind::Static, c.gameObject().layer(), &c, body};
  if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  c.object_->setUserPointer(static_cast<BodyTag*>(&c.tag_));
  const int noResponse = btCollisionObject::CF_NO_CONTACT_RESPONSE;
  const int flags = c.object_->getCollisionFlags();
  // The object may be left from an earlier stay as the other kind, so the bit is cleared for solid
  // colliders as well as set for triggers.
  c.object_->setCollisionFlags(c.isTrigger_ ? flags | noResponse : flags & ~noResponse);
  Vec3 p;
  Quat q;
  c.ShapePose(p, q);
  // Shape and pose must be set before the object is added, because Bullet computes its bounds then
  // and will not refresh those of a resting object by itself.
  c.object_->setWorldTransform(ToBullet(p, q));
  // The two -1 set every group and mask bit; which layers meet is left to PairFilter.
  world_->addCollisionObject(c.object_.get(), -1, -1);
  // A trigger riding on a body must stay awake to meet static colliders; static ones sleep
  // like Bullet's own static bodies, so resting pairs cost nothing.
  c.object_->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  owned_.push_back(&c);
}

void PhysicsWorld::DetachHome(Collider& c) {
  // A trigger riding on a body has both an object and attached_, but is not in the body's
  // colliders_, so ownership is tested first. The shape and the object are kept for the next
  // placing.
  if (c.ownsObject_) {
    world_->removeCollisionObject(c.object_.get());
    std::erase(owned_, &c);
  } else if (c.attached_) {
    c.attached_->RemoveCollider(c);
  }
  c.placed_ = false;
  c.ownsObject_ = false;
  c.attached_ = nullptr;
  c.childIndex_ = -1;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_ == this) return;
  body.CreateBody();
  // Must be set before the collider search below, since BodyFor returns a body only when its
  // world_ is this world.
  body.world_ = this;
  bodies_.push_back(&body);
  const btTransform pose = body.PoseFromTransform();
  body.body_->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between these two poses; making them
  // equal keeps the placing from looking like a fast move.
  body.body_->setInterpolationWorldTransform(pose);
  body.syncedChange_ = body.transform().changeCount();
  body.tag_.layer = body.gameObject().layer();
  body.ApplyGravityFlag();
  world_->addRigidBody(body.body_.get(), -1, -1);
  body.ApplyActivation();
  body.transform().AddObserver(body);
  // Colliders below it that were static (or on an outer body) now belong to it.
  body.gameObject().GetComponentsInChildren<Collider>(scratch_);
  for (Collider* c : scratch_) {
    // Colliders that BodyFor gives to another body, such as one nested below this one, stay where
    // they are.
    if (c->world_ == this && c->attached_ != &body && BodyFor(*c) == &body) Rehome(*c);
  }
  scratch_.clear();
  body.shapeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  world_->removeRigidBody(body.body_.get());
  std::erase(bodies_, &body);
  if (body.moveQueued_) std::erase(movedBodies_, &body);
  body.moveQueued_ = false;
  body.transform().RemoveObserver(body);
  body.world_ = nullptr;
  // Copied first because Rehome erases from both colliders_ and owned_. Once queued, the colliders
  // are placed as static or under an outer body that is in the world.
  scratch_.assign(body.colliders_.begin(), body.colliders_.end());
  for (Collider* c : owned_) {
    if (c->attached_ == &body) scratch_.push_back(c);
  }
  for (Collider* c : scratch_) Rehome(*c);
  scratch_.clear();
}

void PhysicsWorld::AddAction(btActionInterface& action) {
  // Bullet would run an action added twice two times a step, so a repeated add is ignored.
  if (std::find(actions_.begin(), actions_.end(), &action) != actions_.end()) return;
  world_->addAction(&action);
  actions_.push_back(&action);
}

void PhysicsWorld::RemoveAction(btActionInterface& action) {
  auto found = std::find(actions_.begin(), actions_.end(), &action);
  if (found == actions_.end()) return;
  world_->removeAction(&action);
  actions_.erase(found);
}

void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
  // An object without a broadphase handle is not in the world and has no pairs to refresh. For the
  // others, taking them out and putting them back drops the cached pairs, so the filter judges
  // each overlap again.
  if (!object.getBroadphaseHandle()) return;
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world_->removeRigidBody(body);
    world_->addRigidBody(body, -1, -1);
  } else {
    world_->removeCollisionObject(&object);
    world_->addCollisionObject(&object, -1, -1);
  }
}

void PhysicsWorld::RefreshAllPairs() {
  for (Collider* c : owned_) RefreshPairs(*c->object_);
  for (Rigidbody* body : bodies_) RefreshPairs(*body->body_);
}

// --- keeping Bullet in step with the Transforms -------------------------------------

void PhysicsWorld::SyncToBullet() {
  for (Collider* c : colliders_) {
    // Rehome changes owned_, pending_ and the bodies' lists but not colliders_, so this loop can
    // go on. Colliders queued here read their layer when they are placed, so RefreshLayers need
    // not see them.
    if (c->placed_ && c->MovedOutOfHome()) Rehome(*c);
  }
  RefreshLayers();
  PushMoved();
}

void PhysicsWorld::PushMoved() {
  // Structure comes first: PushBody compares child poses by childIndex_, which has to match the
  // body's current compound.
  ResolveStructure();
  PushMovedColliders();
  PushBodies();
}

void PhysicsWorld::ResolveStructure() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  placing_.swap(pending_);
  for (Collider* c : placing_) {
    // A collider can be queued twice, for example when it is added and a body above it is added
    // before the next placing. The first entry places it and the second is skipped here.
    if (c->world_ == this && !c->placed_) Home(*c);
  }
  placing_.clear();
  for (Rigidbody* body : bodies_) {
    if (body->shapeDirty_) body->RebuildShape();
  }
}

void PhysicsWorld::RefreshLayers() {
  for (Collider* c : owned_) {
    const int layer = c->gameObject().layer();
    // Refreshing pairs is costly, so it is done only for objects whose layer has changed since it
    // was last stored.
    if (c->tag_.layer == layer) continue;
    c->tag_.layer = layer;
    RefreshPairs(*c->object_);
  }
  for (Rigidbody* body : bodies_) {
    // A body collides on the layer of its first solid collider.
    const int layer = body->colliders_.empty() ? body->gameObject().layer() : body->colliders_.front()->gameObject().layer();
    if (body->tag_.layer == layer) continue;
    body->tag_.layer = layer;
    RefreshPairs(*body->body_);
  }
}

void PhysicsWorld::PushMovedColliders() {
  // Moves noted while this loop runs go to the other list, so the one being walked does not
  // change.
  pushingColliders_.swap(movedColliders_);
  for (Collider* c : pushingColliders_) {
    c->moveQueued_ = false;
    if (!c->ownsObject_) continue;  // placed again meanwhile
    const uint32_t change = c->transform().changeCount();
    // The note may be out of date: placing the collider again since then has already taken in this
    // pose.
    if (change == c->syncedChange_) continue;
    c->syncedChange_ = change;
    if (c->transform().lossyScale() != c->syncedScale_) {
      Rehome(*c);  // a new shape; placed again below
      continue;
    }
    Vec3 p;
    Quat q;
    c->ShapePose(p, q);
    c->object_->setWorldTransform(ToBullet(p, q));
    // Automatic bounds updates are off for resting objects, so without this call the broadphase
    // would go on finding the collider at its old place.
    world_->updateSingleAabb(c->object_.get());
  }
  pushingColliders_.clear();
  // Colliders re-homed above for a new scale are out of Bullet until this places them, so a query
  // that follows would miss them.
  ResolveStructure();
}

void PhysicsWorld::PushBodies() {
  pushingBodies_.swap(movedBodies_);
  for (Rigidbody* body : pushingBodies_) {
    body->moveQueued_ = false;
    PushBody(*body);
  }
  pushingBodies_.clear();
  ResolveStructure();
}

void PhysicsWorld::PushBody(Rigidbody& body) {
  btRigidBody& b = *body.body_;
  const uint32_t change = body.transform().changeCount();
  if (change != body.syncedChange_) {
    body.syncedChange_ = change;
    const btTransform pose = body.PoseFromTransform();
    b.setWorldTransform(pose);
    // A kinematic MovePosition keeps the old pose as the start of its sweep, so Bullet
    // gives it the velocity to push what is in the way; anything else is a teleport.
    if (!(body.isKinematic_ && body.moveRequested_)) b.setInterpolationWorldTransform(pose);
    // The request counts for one push; the next change without a new MovePosition is a teleport
    // again.
    body.moveRequested_ = false;
    // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
    b.activate();
    world_->updateSingleAabb(&b);
  }
  // Runs even if the body itself stood still, since a child moving on its own queues the body
  // through NoteMoved.
  for (Collider* c : body.colliders_) {
    const uint32_t childChange = c->transform().changeCount();
    if (childChange == c->syncedChange_) continue;
    c->syncedChange_ = childChange;
    if (c->transform().lossyScale() != c->syncedScale_) {
      Rehome(*c);
      return;  // colliders_ changed; the rest waits for ResolveStructure
    }
    // A changed count alone does not mean a new shape: a child carried along by its body keeps its
    // pose relative to it. Only a real shift within the body pays for a rebuild.
    if (!SamePose(body.ChildPose(*c), body.compound_->getChildTransform(c->childIndex_))) {
      body.RebuildShape();
      return;
    }
  }
}

void PhysicsWorld::PrepareBodiesForStep(float dt) {
  for (Rigidbody* body : bodies_) {
    btRigidBody& b = *body->body_;
    // Noted now because the step may put the body to sleep, and PullBodies still has to fetch the
    // last bit of its movement.
    body->activeBeforeStep_ = b.isActive();
    if (body->isKinematic_ || !b.isActive()) {
      body->velocityBeforeStep_ = ToVec3(b.getLinearVelocity());
      continue;
    }
    // The factors scale each axis, so an axis with factor 0 gains no speed from the pending
    // acceleration.
    const btVector3 accelerated = b.getLinearVelocity() + ToBullet(body->pendingAcceleration_ * dt) * b.getLinearFactor();
    const btVector3 spun = b.getAngularVelocity() + ToBullet(body->pendingAngularAcceleration_ * dt) * b.getAngularFactor();
    body->pendingAcceleration_ = Vec3(0.0f);
    body->pendingAngularAcceleration_ = Vec3(0.0f);
    // Dividing lets drag slow a body without turning it round, however strong it is. With drag
    // 0.5, a step of 0.02 and speed 10, the result is 10 / 1.01, about 9.9.
    const btVector3 v = accelerated / (1.0f + body->drag_ * dt);
    btVector3 w = spun / (1.0f + body->angularDrag_ * dt);
    const float maxW = body->maxAngularVelocity_;
    // Squares are compared to spare the root when no cap is needed. Above the limit only the
    // length changes: with a spin of 12 and a limit of 7, the vector is scaled by 7/12.
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    b.setLinearVelocity(v);
    b.setAngularVelocity(w);
    body->velocityBeforeStep_ = ToVec3(v);
  }
}

void PhysicsWorld::PullBodies() {
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic_ || !body->activeBeforeStep_) continue;
    const btTransform& pose = body->body_->getWorldTransform();
    const Quat q = ToQuat(pose.getRotation());
    Transform& t = body->transform();
    pulling_ = body;  // Bullet already has this pose; triggers riding on it still need pushing
    // Bullet's origin is the centre of mass, so its rotated offset is taken off to get the
    // object's position. With an offset of -0.5 in y, no rotation and Bullet at height 1, the
    // object goes to 1.5.
    t.SetPositionAndRotation(ToVec3(pose.getOrigin()) - q * body->ScaledCenterOfMass(), q);
    pulling_ = nullptr;
    // Storing the counts after the write keeps the next push from reading the pulled pose as a
    // move and sending it back as a teleport, for the body and its colliders alike.
    body->syncedChange_ = t.changeCount();
    for (Collider* c : body->colliders_) c->syncedChange_ = c->transform().changeCount();
  }
}

void PhysicsWorld::FixedStep(float dt) {
  SyncToBullet();
  PrepareBodiesForStep(dt);
  // With 0 as the substep limit Bullet takes one step of exactly dt instead of saving up time for
  // fixed substeps.
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  PullBodies();
  // Triggers riding on the bodies follow them within the step, not at the first query after it.
  PushMovedColliders();
  // The pairs and points are copied out of Bullet before the first callback, because callbacks may
  // remove objects and their manifolds with them.
  contacts_->Collect(*dispatcher_);
  contacts_->Dispatch();
}

// --- queries ------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
  PushMoved();  // queries judge layers live; re-parenting waits for the step
  // The direction is made unit length, so the limit and the reported distance are in world units
  // whatever length the caller's vector had.
  const ClosestBoxRay ray = CastRay(ToBullet(origin), ToBullet(direction / length), std::min(maxDistance, kMaxRayLength),
                                    QueryFilter{layerMask, triggers, nullptr});
  if (!ray.hasHit()) return false;
  hit.point = ToVec3(ray.point);
  hit.normal = ToVec3(ray.normal);
  hit.distance = ray.distance;
  hit.collider = ray.collider;
  hit.rigidbody = ray.collider->attachedRigidbody();
  hit.transform = &ray.collider->transform();
  return true;
}

ClosestBoxRay PhysicsWorld::CastRay(const btVector3& from, const btVector3& direction, float maxDistance,
                                    const QueryFilter& filter) {
  ClosestBoxRay ray(from, direction, maxDistance, filter);
  broadphase_->rayTest(from, from + direction * maxDistance, ray);
  return ray;
}

int PhysicsWorld::OverlapSphereWithin(const Collider& volume, const Vec3& center, float radius,
                                      std::vector<Collider*>& results, uint32_t layerMask, QueryTriggers triggers) {
  results.clear();
  if (!(radius > 0.0f)) return 0;
  const QueryFilter filter{layerMask, triggers, nullptr};
  // The candidates come from the contacts of the last step, so nothing is pushed and whatever
  // entered the volume since is not found. Filter and sphere are judged as things stand now. A
  // volume that is not a trigger has no entries and gives 0.
  contacts_->ForEachTouching(volume, [&](Collider& other) {
    if (filter.Accepts(other) && other.IntersectsSphere(center, radius)) results.push_back(&other);
  });
  return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapBox(const Bounds& box, std::vector<Collider*>& results, uint32_t layerMask, QueryTriggers triggers) {
  results.clear();
  // A box with zero extents is allowed and tests a point or a flat area; negative and NaN extents
  // find nothing.
  if (!(box.extents.x >= 0.0f && box.extents.y >= 0.0f && box.extents.z >= 0.0f)) return 0;
  PushMoved();
  OverlapCallback callback(box, QueryFilter{layerMask, triggers, nullptr}, results);
  broadphase_->aabbTest(ToBullet(box.min()), ToBullet(box.max()), callback);
  return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                                QueryTriggers triggers) {
  results.clear();
  if (!(radius > 0.0f)) return 0;
  PushMoved();
  OverlapCallback callback(center, radius, QueryFilter{layerMask, triggers, nullptr}, results);
  const btVector3 reach(radius, radius, radius);
  // The broadphase searches the cube around the sphere, and the exact test then drops what lies in
  // its corners. For radius 2, a small collider at offset (1.9, 1.9, 0) is inside the cube but
  // about 2.69 away.
  broadphase_->aabbTest(ToBullet(center) - reach, ToBullet(center) + reach, callback);
  return static_cast<int>(results.size());
}

}  // namespace engine
