#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), previous_(current) {
  collides_.fill(kAllLayers);
  current = this;
  engine.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  if (engine_) engine_->RemoveSystem(*this);
  current = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }
void PhysicsWorld::SetGravity(const Vec3& g) { gravity_ = g; }
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const { return false; }
void PhysicsWorld::SetLayerName(int layer, std::string name) { layerNames_[Layer(layer)] = std::move(name); }
int PhysicsWorld::NameToLayer(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i) {
    if (!name.empty() && layerNames_[i] == name) return i;
  }
  return -1;
}
bool PhysicsWorld::Raycast(const Vec3&, const Vec3&, RaycastHit&, float, uint32_t, QueryTriggers) { return false; }
int PhysicsWorld::OverlapSphere(const Vec3&, float, std::vector<Collider*>& results, uint32_t, QueryTriggers) {
  results.clear();
  return 0;
}
void PhysicsWorld::FixedStep(float) { ++stepCount_; }
void PhysicsWorld::Shutdown() { engine_ = nullptr; }
int PhysicsWorld::bodyCount() const { return 0; }
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(Rigidbody&) {}
void PhysicsWorld::Remove(Rigidbody&) {}
void PhysicsWorld::AddAction(btActionInterface&) {}
void PhysicsWorld::RemoveAction(btActionInterface&) {}
void PhysicsWorld::RefreshPairs(btCollisionObject&) {}
void PhysicsWorld::SyncToBullet() {}

}  // namespace engine
