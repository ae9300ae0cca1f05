/*
 * Mirrors the tagged collision objects of a running game into a separate Bullet world, then times
 * that world's steps and queries. Follow brings each clone up to date through MakeClone, Place and
 * CopyMotion, takes out those whose source was not seen this time, and lets FollowPlayer build the
 * car once its chassis has a clone. The clones are keyed by the address of their source object,
 * and a frame stamp tells which are current. Run reads no game state: it works on whatever the
 * last Follow left, plus the query lists it is given.
 */
#include "BareStageWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Transform.h"
#include "engine/physics/BodyTag.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"

namespace {

// The half extents are read with the margin included because the btBoxShape constructor expects
// the outer size; setting the margin afterwards leaves that outer size unchanged.
std::unique_ptr<btBoxShape> CopyBox(const btBoxShape& box) {
  auto copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
  copy->setMargin(box.getMargin());
  return copy;
}

// Gives null for anything but a box, so callers test and cast in one step.
const btBoxShape* AsBox(const btCollisionShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(&shape) : nullptr;
}

// The wheel rays must not land on the car they hang from.
class VehicleRays : public btVehicleRaycaster {
 public:
  VehicleRays(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
      NotSelf(const btVector3& a, const btVector3& b, const btCollisionObject& self) : ClosestRayResultCallback(a, b), self_(self) {}
      // Drops the chassis before the usual group and mask test; otherwise a ray starting inside or
      // above the chassis could report the car itself as the ground.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &self_ && ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& self_;
    } ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    const btRigidBody* body = ray.hasHit() ? btRigidBody::upcast(ray.m_collisionObject) : nullptr;
    // Only a rigid body that pushes back counts as ground. Null tells the vehicle that this wheel
    // touches nothing, and the result is then left unfilled.
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

// Candidates from the broadphase, then an exact sphere-against-box test.
class SphereCandidates : public btBroadphaseAabbCallback {
 public:
  SphereCandidates(const btVector3& centre, float radius, uint32_t mask, std::vector<const btCollisionObject*>& out)
      : centre_(centre), radius_(radius), mask_(mask), out_(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    // Place gives every clone a single group bit, 1 << layer, so a query's layer mask can be
    // tested against it directly: layer 8 is group 256.
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (Touches(*object->getCollisionShape(), object->getWorldTransform())) out_.push_back(object);
    return true;
  }

 private:
  // Moves the centre into the box's own frame, where rotation no longer matters, and clamps it to
  // the box to find the nearest point. With half extents (1, 1, 1) and a local centre of (3, 0, 0)
  // the nearest point is (1, 0, 0), the squared distance is 4, and a radius of 2 just touches. A
  // centre inside the box gives distance 0. Compounds recurse with the child's pose composed onto
  // the parent's.
  bool Touches(const btCollisionShape& shape, const btTransform& pose) const {
    if (const btBoxShape* box = AsBox(shape)) {
      const btVector3 local = pose.invXform(centre_);
      const btVector3 half = box->getHalfExtentsWithMargin();
      btVector3 nearest = local;
      nearest.setMax(-half);
      nearest.setMin(half);
      return (local - nearest).length2() <= radius_ * radius_;
    }
    if (shape.isCompound()) {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (Touches(*compound.getChildShape(i), pose * compound.getChildTransform(i))) return true;
      }
    }
    return false;
  }

  btVector3 centre_;
  float radius_;
  uint32_t mask_;
  std::vector<const btCollisionObject*>& out_;
};

}  // namespace

BareStageWorld::BareStageWorld() {
  world_.setGravity(btVector3(0, -9.81f, 0));
  // A step then refreshes the bounds of active objects only, which is why Place and CopyMotion
  // update the bounds of resting clones themselves.
  world_.setForceUpdateAllAabbs(false);
  touched_.reserve(64);
}

// The members declared after the world, the vehicle and the clones among them, are destroyed
// before it, so the world has to let go of them here first. Removal shrinks the object array,
// hence the walk from the end.
BareStageWorld::~BareStageWorld() {
  if (vehicle_) world_.removeAction(vehicle_.get());
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

// Builds the shape first, then an object of the kind the source's tag calls for. The clone is not
// yet in the world and has no pose; Place sees to both.
BareStageWorld::Clone BareStageWorld::MakeClone(const btCollisionObject& source) const {
  Clone clone;
  clone.sourceShape = source.getCollisionShape();
  const btCollisionShape& shape = *source.getCollisionShape();
  if (const btBoxShape* box = AsBox(shape)) {
    clone.shapes.push_back(CopyBox(*box));
  } else if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    if (compound.getNumChildShapes() == 1 && AsBox(*compound.getChildShape(0))) {
      // One box off the centre of mass: a plain box with the body's frame moved onto it.
      clone.shapes.push_back(CopyBox(*AsBox(*compound.getChildShape(0))));
      // The child's transform becomes the clone's offset, so every pose copied later is the
      // source's pose times this one.
      clone.offset = compound.getChildTransform(0);
    } else {
      auto copy = std::make_unique<btCompoundShape>(false, compound.getNumChildShapes());
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Only box children are carried over. Each is owned by the clone's shape list, since a
        // Bullet compound merely points at its children.
        if (const btBoxShape* child = AsBox(*compound.getChildShape(i))) {
          clone.shapes.push_back(CopyBox(*child));
          copy->addChildShape(compound.getChildTransform(i), clone.shapes.back().get());
        }
      }
      // Pushed after its children, because the last entry is taken as the object's own shape.
      clone.shapes.push_back(std::move(copy));
    }
  } else {
    // A source that is neither a box nor a compound is stood in for by a sphere of radius 0.5.
    clone.shapes.push_back(std::make_unique<btSphereShape>(0.5f));
  }
  btCollisionShape* own = clone.shapes.back().get();
  const btRigidBody* body = btRigidBody::upcast(&source);
  const engine::BodyTag* tag = engine::TagOf(source);
  if (body && tag && tag->kind == engine::BodyTag::Kind::Body) {
    const float inverseMass = body->getInvMass();
    const btVector3 inverseInertia = body->getInvInertiaDiagLocal();
    // Bullet keeps inverses, so mass and inertia are turned back: an inverse mass of 0.001 gives
    // about 1000. Zero stays zero, which Bullet reads as immovable for mass and as no turning
    // about that axis for inertia.
    auto inverted = [](float v) { return v > 0.0f ? 1.0f / v : 0.0f; };
    const btVector3 inertia(inverted(inverseInertia.x()), inverted(inverseInertia.y()), inverted(inverseInertia.z()));
    auto copy = std::make_unique<btRigidBody>(inverted(inverseMass), nullptr, own, inertia);
    // The rotation and movement limits, flags and sleep thresholds are copied so that the clone
    // falls asleep and reacts under the same rules as its source.
    copy->setCollisionFlags(body->getCollisionFlags());
    copy->setLinearFactor(body->getLinearFactor());
    copy->setAngularFactor(body->getAngularFactor());
    copy->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
    copy->setDamping(0, 0);
    copy->forceActivationState(body->getActivationState());
    clone.object = std::move(copy);
  } else if (tag && tag->kind == engine::BodyTag::Kind::Static) {
    // Static rigid bodies: the vehicle's ray caster only lands on rigid bodies.
    clone.object = std::make_unique<btRigidBody>(0.0f, nullptr, own);
    clone.object->forceActivationState(ISLAND_SLEEPING);
  } else {
    clone.object = std::make_unique<btCollisionObject>();
    clone.object->setCollisionShape(own);
    clone.object->setCollisionFlags(source.getCollisionFlags());
    clone.object->forceActivationState(source.getActivationState());
  }
  return clone;
}

void BareStageWorld::Place(Clone& clone, const btCollisionObject& source, uint32_t mask) {
  // Bullet fixes group and mask when an object is added, so a clone must be out of the world when
  // it gets here.
  const int group = static_cast<int>(1u << clone.layer);
  if (btRigidBody* body = btRigidBody::upcast(clone.object.get())) {
    world_.addRigidBody(body, group, static_cast<int>(mask));
  } else {
    world_.addCollisionObject(clone.object.get(), group, static_cast<int>(mask));
  }
  clone.inWorld = true;
  // The pose is set after adding, so the bounds computed on entry are out of date until the update
  // below.
  clone.object->setWorldTransform(source.getWorldTransform() * clone.offset);
  clone.object->setInterpolationWorldTransform(clone.object->getWorldTransform());
  world_.updateSingleAabb(clone.object.get());
}

void BareStageWorld::CopyMotion(Clone& clone, const btCollisionObject& source) {
  const btTransform pose = source.getWorldTransform() * clone.offset;
  // An exact comparison: resting objects compare equal and cost no bounds update.
  const bool moved = !(pose == clone.object->getWorldTransform());
  if (moved) clone.object->setWorldTransform(pose);
  btRigidBody* body = btRigidBody::upcast(clone.object.get());
  const btRigidBody* sourceBody = btRigidBody::upcast(&source);
  if (body && sourceBody && body->getInvMass() > 0.0f) {
    body->setLinearVelocity(sourceBody->getLinearVelocity());
    body->setAngularVelocity(sourceBody->getAngularVelocity());
    // Setting a velocity does not wake a Bullet body, so a clone that fell asleep is woken when
    // its source is active.
    if (sourceBody->isActive() && !body->isActive()) body->activate();
  }
  // Sleeping clones get no new bounds from the step, so without this rays and spheres would look
  // for them at their old place.
  if (moved && !clone.object->isActive()) world_.updateSingleAabb(clone.object.get());
}

void BareStageWorld::Follow(engine::PhysicsWorld& game, const engine::VehicleController* player) {
  ++frame_;
  const btCollisionObjectArray& objects = game.bullet().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& source = *objects[i];
    const engine::BodyTag* tag = engine::TagOf(source);
    // Objects without a tag have no layer or kind to copy and are left out.
    if (!tag) continue;
    auto found = clones_.find(&source);
    // The clone's shapes were copied from the old source shape, so a new shape means a new clone.
    // The old one leaves the world before it is freed.
    if (found != clones_.end() && found->second.sourceShape != source.getCollisionShape()) {
      if (found->second.inWorld) world_.removeCollisionObject(found->second.object.get());
      if (playerSource_ == &source) playerSource_ = nullptr;
      clones_.erase(found);
      found = clones_.end();
    }
    if (found == clones_.end()) found = clones_.emplace(&source, MakeClone(source)).first;
    Clone& clone = found->second;
    clone.seenInFrame = frame_;
    // A changed layer needs new collision filters, so the clone is taken out here and added again
    // by Place just below.
    if (clone.inWorld && clone.layer != tag->layer) {
      world_.removeCollisionObject(clone.object.get());
      clone.inWorld = false;
    }
    clone.layer = tag->layer;
    if (!clone.inWorld) Place(clone, source, game.CollisionMaskOf(tag->layer));
    CopyMotion(clone, source);
  }
  // Clones not stamped in this pass leave the world but stay in the map, so a source that returns
  // is placed again without being rebuilt.
  for (auto& [source, clone] : clones_) {
    if (!clone.inWorld || clone.seenInFrame == frame_) continue;
    world_.removeCollisionObject(clone.object.get());
    clone.inWorld = false;
  }
  // Comes last because it needs the chassis clone to be in the world and at its current pose.
  FollowPlayer(player);
}

// The raycast vehicle is built once over the clone of the player's chassis.
void BareStageWorld::FollowPlayer(const engine::VehicleController* player) {
  // Does nothing once a vehicle exists. Before that it tries again on each Follow, until the
  // player has a rigid body whose clone is in the world.
  if (vehicle_ || !player || !player->rigidbody()) return;
  const engine::Rigidbody& chassis = *player->rigidbody();
  for (auto& [source, clone] : clones_) {
    const engine::BodyTag* tag = engine::TagOf(*source);
    if (!tag || tag->rigidbody != &chassis || tag->kind != engine::BodyTag::Kind::Body || !clone.inWorld) continue;
    auto* body = btRigidBody::upcast(clone.object.get());
    if (!body) return;
    playerSource_ = source;
    // Keeps the chassis awake, since a sleeping body would not respond to the suspension and wheel
    // forces.
    body->setActivationState(DISABLE_DEACTIVATION);
    raycaster_ = std::make_unique<VehicleRays>(world_, *body);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, body, raycaster_.get());
    // Axis indices for right, up and forward: x, y, z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    // Wheels are given to Bullet in chassis space, so their world positions are taken through the
    // inverse of the chassis pose.
    const btTransform toBody = body->getWorldTransform().inverse();
    for (int w = 0; w < 4; ++w) {
      const engine::WheelCollider* wheel = player->wheel(w);
      if (!wheel) continue;
      const engine::Vec3 at = wheel->transform().position();
      btRaycastVehicle::btVehicleTuning tuning;
      tuning.m_suspensionStiffness = wheel->suspensionStiffness;
      // The game's wheel has one damping value, used here for both rebound and compression.
      tuning.m_suspensionDamping = wheel->suspensionDamping;
      tuning.m_suspensionCompression = wheel->suspensionDamping;
      tuning.m_frictionSlip = wheel->frictionSlip;
      // Suspension points down and the axle along negative x; wheels 0 and 1 are marked as front
      // wheels.
      vehicle_->addWheel(toBody * btVector3(at.x, at.y, at.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                         wheel->suspensionDistance, wheel->radius, tuning, w < 2);
    }
    world_.addAction(vehicle_.get());
    return;
  }
}

// The broadphase offers what overlaps the cube around the sphere, and SphereCandidates keeps what
// the sphere really reaches. The result list is a member so that its storage is reused between
// queries.
int BareStageWorld::SphereTouches(const BareSphereQuery& query) {
  touched_.clear();
  SphereCandidates candidates(query.centre, query.radius, query.layerMask, touched_);
  const btVector3 reach(query.radius, query.radius, query.radius);
  broadphase_.aabbTest(query.centre - reach, query.centre + reach, candidates);
  return static_cast<int>(touched_.size());
}

double BareStageWorld::Run(int steps, float dt, const std::vector<BareRayQuery>& raysPerStep,
                           const std::vector<BareSphereQuery>& spheres) {
  const auto start = std::chrono::steady_clock::now();
  int found = 0;
  for (int i = 0; i < steps; ++i) {
    // With zero substeps Bullet advances exactly one step of dt, without accumulating or
    // interpolating time.
    world_.stepSimulation(dt, 0, dt);
    for (const BareRayQuery& ray : raysPerStep) {
      btCollisionWorld::ClosestRayResultCallback hit(ray.from, ray.to);
      // With every group bit set, a target's own mask cannot turn the ray away unless it is empty;
      // the ray's layer mask decides what is hit.
      hit.m_collisionFilterGroup = -1;
      hit.m_collisionFilterMask = static_cast<int>(ray.layerMask);
      world_.rayTest(ray.from, ray.to, hit);
      found += hit.hasHit() ? 1 : 0;
    }
  }
  for (const BareSphereQuery& sphere : spheres) found += SphereTouches(sphere);
  // Using the hit count keeps the compiler from dropping the queries.
  benchmark::DoNotOptimize(found);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
