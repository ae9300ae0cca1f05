/*
 * Wraps one Bullet body for a game object and translates between the Transform's origin and
 * Bullet's, which is the centre of mass. Settings and starting velocities given before Awake wait
 * in fields; CreateBody builds the body and applies them, and later setters store a value and push
 * it on where Bullet needs it. Collider shapes become children of a compound, and RebuildShape
 * places them again when the colliders or the centre of mass change. The world is told about
 * moves, shape swaps and kinematic switches, so its pairs and bounds follow.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Bullet reads a mass of zero as immovable, so SetMass never goes below this.
constexpr float kMinMass = 1e-4f;
// Bullet's defaults (0.8 m/s, 1 rad/s) would put a slowly coasting car to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// The origin test uses squared length, so offsets under 1e-5 pass. The absolute value of w is
// taken because q and -q are the same rotation.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-10f && std::abs(t.getRotation().w()) > 1.0f - 1e-7f;
}

// Volume of the shape's bounding box, used as a weight. The floor keeps sums of weights above
// zero, so callers can divide by them even for a flat shape.
float Volume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 d = hi - lo;
  return std::max(d.x() * d.y() * d.z(), 1e-9f);
}
}  // namespace

// Defaulted here, where the Bullet types are complete.
Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody&) = default;

// Reads through the accessors, so a copy of a moving body starts at its present speed once
// CreateBody applies these values.
void Rigidbody::CopiedFrom(const Rigidbody& source) {
  initialVelocity_ = source.velocity();
  initialAngularVelocity_ = source.angularVelocity();
}

// The world keeps a plain pointer to this body and must let go of it before the members are freed.
Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::Awake() { CreateBody(); }

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->Remove(*this);
}

// Does nothing once a body exists. The body gets no motion state, so its poses are set explicitly,
// and the inertia of 1 is a placeholder until ApplyMassProperties runs.
void Rigidbody::CreateBody() {
  if (body_) return;
  compound_ = std::make_unique<btCompoundShape>(false, 2);
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  tag_.kind = BodyTag::Kind::Body;
  tag_.rigidbody = this;
  body_->setUserPointer(static_cast<BodyTag*>(&tag_));
  body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body_->setDamping(0, 0);  // drag is ours: see ApplyDrag in the world
  const btTransform pose = PoseFromTransform();
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  syncedChange_ = transform().changeCount();
  ApplyMassProperties();
  ApplyActivation();
  ApplyFactors();
  ApplyGravityFlag();
  // With body_ set, these calls reach Bullet: frozen axes are masked out, and a kinematic body
  // ignores both.
  SetVelocity(initialVelocity_);
  SetAngularVelocity(initialAngularVelocity_);
}

void Rigidbody::TransformMoved() {
  if (world_) world_->NoteMoved(*this);
}

// With the Transform unrotated at (10, 0, 0), scale 2 and a centre of mass of (0, -0.5, 0), the
// pose lands at (10, -1, 0).
btTransform Rigidbody::PoseFromTransform() const {
  const Transform& t = transform();
  return ToBullet(t.position() + t.rotation() * ScaledCenterOfMass(), t.rotation());
}

Vec3 Rigidbody::ScaledCenterOfMass() const { return transform().lossyScale() * centerOfMass_; }

// Mean of the shape origins weighted by volume, in the body's unscaled local space. Volumes of 1
// at x = 0 and 3 at x = 4 give 12 / 4 = 3.
Vec3 Rigidbody::CentroidOfColliders() const {
  if (colliders_.empty()) return Vec3(0.0f);
  Vec3 sum(0.0f);
  float total = 0.0f;
  for (const Collider* c : colliders_) {
    const float v = Volume(*c->shape_);
    sum += LocalShapeOrigin(*c) * v;
    total += v;
  }
  return sum / total;
}

// Through the local transforms between the collider and the body, never through world space:
// far from the origin that would round a centred box off its centre, and the body would need
// a compound around its one box.
Vec3 Rigidbody::LocalShapeOrigin(const Collider& c) const {
  Vec3 p = c.localShapeOrigin();
  // The walk stops below the body, leaving the body's own scale for callers to apply. A shape
  // origin of (0, 1, 0) on an unrotated child at (3, 0, 0) with scale 2 gives (3, 2, 0).
  for (const Transform* t = &c.transform(); t && t != &transform(); t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
  }
  return p;
}

// Child offsets are measured from the centre of mass, so moving that centre makes every child pose
// stale.
btTransform Rigidbody::ChildPose(const Collider& c) const {
  Quat q = kIdentity;
  for (const Transform* t = &c.transform(); t && t != &transform(); t = t->parent()) q = t->localRotation() * q;
  return ToBullet(transform().lossyScale() * (LocalShapeOrigin(c) - centerOfMass_), q);
}

// Reads child i of the compound for collider i, so RebuildShape must have added the children in
// that order first. They stay in the compound even when the body uses a lone box directly.
Vec3 Rigidbody::LocalInertia() const {
  if (colliders_.empty()) return Vec3(0.1f * mass_);  // a 0.5 m ball
  float totalVolume = 0.0f;
  for (const Collider* c : colliders_) totalVolume += Volume(*c->shape_);
  Vec3 inertia(0.0f);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const btCollisionShape& shape = *colliders_[i]->shape_;
    const float m = mass_ * Volume(shape) / totalVolume;
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const Vec3 h = ToVec3((hi - lo) * 0.5f);
    // Solid box formula on half extents: 12 kg with h = (1, 0.5, 0.5) gives 4 * (0.5, 1.25, 1.25)
    // = (2, 5, 5).
    const Vec3 own = m / 3.0f * Vec3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y);
    // Parallel axes: the child's offset from the centre of mass (its rotation is ignored).
    const Vec3 d = ToVec3(compound_->getChildTransform(static_cast<int>(i)).getOrigin());
    inertia += own + m * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  // Bullet takes zero inertia to mean an axis that cannot turn, so each axis keeps a small value.
  return glm::max(inertia, Vec3(1e-6f));
}

// Order matters: the centre of mass comes first because the body pose and the child poses are
// measured from it, and the children must be in place before the mass properties read them.
void Rigidbody::RebuildShape() {
  shapeDirty_ = false;
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  if (automaticCenterOfMass_) centerOfMass_ = CentroidOfColliders();
  const btTransform pose = PoseFromTransform();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    compound_->addChildShape(ChildPose(c), c.shape_.get());
    c.childIndex_ = static_cast<int>(i);
    c.syncedChange_ = c.transform().changeCount();
    c.syncedScale_ = c.transform().lossyScale();
  }
  // A lone box centred on the centre of mass needs no compound around it.
  btCollisionShape* shape = compound_.get();
  if (colliders_.size() == 1 && IsIdentity(compound_->getChildTransform(0))) shape = colliders_[0]->shape_.get();
  // Cached pairs belong to the old shape, so a swap makes the world refresh them; when the shape
  // object is the same, that cost is skipped.
  if (body_->getCollisionShape() != shape) {
    body_->setCollisionShape(shape);
    if (world_) world_->RefreshPairs(*body_);
  }
  ApplyMassProperties();
  // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
  // both keeps a rebuild from looking like motion.
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  syncedChange_ = transform().changeCount();
  if (world_) world_->bullet().updateSingleAabb(body_.get());
}

// Erasing shifts the later colliders down by one; the rebuild renumbers their childIndex_ to
// match.
void Rigidbody::RemoveCollider(Collider& collider) {
  std::erase(colliders_, &collider);
  collider.childIndex_ = -1;
  if (body_) RebuildShape();
}

// Zero mass makes a kinematic body immune to forces, while mass_ is kept for its return to
// dynamic. setMassProps changes only the local inertia, so the world-space tensor is updated
// separately.
void Rigidbody::ApplyMassProperties() {
  if (!body_) return;
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body_->setMassProps(mass_, ToBullet(LocalInertia()));
  }
  body_->updateInertiaTensor();
}

void Rigidbody::ApplyActivation() {
  if (!body_) return;
  int flags = body_->getCollisionFlags();
  if (isKinematic_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body_->setCollisionFlags(flags);
  // Kinematic bodies must stay awake so Bullet keeps their bounds and contacts current.
  body_->forceActivationState(isKinematic_ || keepAwake_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Restarts Bullet's idle timer; a body under DISABLE_DEACTIVATION keeps that state.
  body_->activate(true);
}

void Rigidbody::ApplyFactors() {
  if (!body_) return;
  using namespace RigidbodyConstraints;
  auto free = [this](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
  body_->setAngularFactor(btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
  // Factors scale only forces and impulses, so speed already held along a newly frozen axis has to
  // be removed here.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

// Both parts are needed: the flag stops Bullet from handing the body the world's gravity when it
// is added, and setGravity changes the value in use now.
void Rigidbody::ApplyGravityFlag() {
  if (!body_) return;
  int flags = body_->getFlags();
  if (useGravity_) {
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
  } else {
    flags |= BT_DISABLE_WORLD_GRAVITY;
  }
  body_->setFlags(flags);
  body_->setGravity(useGravity_ ? ToBullet(Physics::gravity()) : btVector3(0, 0, 0));
}

// Nothing here clears keepAwake_ again, and from now on Sleep returns without effect.
void Rigidbody::KeepAwake() {
  keepAwake_ = true;
  ApplyActivation();
}

void Rigidbody::SetMass(float kg) {
  mass_ = std::max(kMinMass, kg);
  ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.0f, drag); }

void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(0.0f, drag); }

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

// A sleeping body would not react to the new setting, so it is woken.
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  ApplyGravityFlag();
  WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // A move requested in the old mode must not carry over into the new one.
  moveRequested_ = false;
  if (!body_) return;
  ApplyActivation();
  ApplyMassProperties();
  ApplyGravityFlag();
  // Bullet files bodies as static or moving when they are added: take it out and back in.
  if (world_) world_->RefreshPairs(*body_);
}

void Rigidbody::SetConstraints(uint32_t rigidbodyConstraints) {
  constraints_ = rigidbodyConstraints;
  ApplyFactors();
}

// Relies on the three freeze bits being consecutive in x, y, z order. With only the y bit set, (1,
// 2, 3) becomes (1, 0, 3).
Vec3 Rigidbody::Mask(const Vec3& v, uint32_t freezeXBit) const {
  return {constraints_ & freezeXBit ? 0.0f : v.x, constraints_ & (freezeXBit << 1) ? 0.0f : v.y,
          constraints_ & (freezeXBit << 2) ? 0.0f : v.z};
}

Vec3 Rigidbody::velocity() const { return body_ ? ToVec3(body_->getLinearVelocity()) : initialVelocity_; }

// Before the body exists the value is stored unmasked; CreateBody passes it through here again, so
// constraints set in between still count.
void Rigidbody::SetVelocity(const Vec3& v) {
  if (!body_) {
    initialVelocity_ = v;
    return;
  }
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBullet(Mask(v, RigidbodyConstraints::FreezePositionX)));
  body_->activate();
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToVec3(body_->getAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!body_) {
    initialAngularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBullet(Mask(w, RigidbodyConstraints::FreezeRotationX)));
  body_->activate();
}

// Linear velocity plus spin times the arm from the centre of mass. Before the body exists the spin
// is left out.
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  if (!body_) return initialVelocity_;
  return ToVec3(body_->getVelocityInLocalPoint(ToBullet(worldPoint) - body_->getCenterOfMassPosition()));
}

// Before the body exists only VelocityChange is kept, as the other modes need a mass or a step to
// act on. An impulse of 10 on 2 kg adds 5 m/s, while a VelocityChange of 10 adds 10 m/s.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!body_) {
    if (mode == ForceMode::VelocityChange) initialVelocity_ += force;
    return;
  }
  if (isKinematic_) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // This writes velocity directly, so the freeze factors must be applied by hand.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!body_) {
    if (mode == ForceMode::VelocityChange) initialAngularVelocity_ += torque;
    return;
  }
  if (isKinematic_) return;
  if (world_) world_->ResolveStructure();  // inertia comes from the colliders
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

// Unlike AddForce, this drops every mode while there is no body.
void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  // Placing waiting colliders can shift the centre of mass, so this comes before the arm is
  // measured.
  if (world_) world_->ResolveStructure();
  const btVector3 arm = ToBullet(worldPosition) - body_->getCenterOfMassPosition();
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, arm); break;
    // Multiplying by mass turns an acceleration into a force: 3 m/s² on 2 kg is 6 N.
    case ForceMode::Acceleration: body_->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, arm); break;
  }
  body_->activate();
}

// The Transform moves at once in either mode; only a kinematic body also records the move as
// requested.
void Rigidbody::MovePosition(const Vec3& position) {
  transform().SetPosition(position);
  moveRequested_ = isKinematic_;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  transform().SetRotation(rotation);
  moveRequested_ = isKinematic_;
}

Vec3 Rigidbody::position() const { return transform().position(); }

Quat Rigidbody::rotation() const { return transform().rotation(); }

// Turning automatic mode off keeps RebuildShape from overwriting the given point with the
// centroid.
void Rigidbody::SetCenterOfMass(const Vec3& local) {
  automaticCenterOfMass_ = false;
  centerOfMass_ = local;
  if (body_) RebuildShape();
}

void Rigidbody::ResetCenterOfMass() {
  automaticCenterOfMass_ = true;
  if (body_) RebuildShape();
}

// A waiting collider can still change an automatic centre, so structure is settled before reading
// it.
Vec3 Rigidbody::worldCenterOfMass() const {
  if (world_) world_->ResolveStructure();
  return transform().TransformPoint(centerOfMass_);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  // Bullet would refuse the sleeping state for a body under DISABLE_DEACTIVATION, and it would
  // only lose its velocity.
  if (!body_ || isKinematic_ || keepAwake_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace engine
