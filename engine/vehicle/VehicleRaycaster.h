#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btRigidBody;

namespace engine {

class PhysicsWorld;

// Wheel rays of one car: they skip the car itself, triggers and layers the car does not
// collide with, and count plain static colliders as ground (Bullet's default caster only
// lands on rigid bodies and stops at the first trigger in the way).
class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(PhysicsWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  const btRigidBody& chassis_;
};

}  // namespace engine
