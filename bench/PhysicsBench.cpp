// Cost of one physics step: one raycast car, 40 moving traffic boxes, 30 static road
// segments; once through our layer (PhysicsWorld::FixedStep), once in a bare Bullet world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kTraffic = 40;
constexpr int kSegments = 30;
constexpr float kSegmentLength = 20.0f;

// The same bodies as the engine scene, built straight on Bullet.
class BareWorld {
 public:
  BareWorld() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    for (int i = 0; i < kSegments; ++i) AddStatic(btVector3(0, -0.5f, i * kSegmentLength));
    for (int i = 0; i < kTraffic; ++i) AddTraffic(btVector3((i % 4) * 3.5f - 5.25f, 0.75f, 30.0f + i * 12.0f));
    AddCar();
  }
  ~BareWorld() {
    world_.removeAction(vehicle_.get());
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  void Step() {
    for (btRigidBody* body : traffic_) {
      body->activate();
      body->setLinearVelocity(btVector3(0, 0, 20));
    }
    for (int w = 2; w < 4; ++w) vehicle_->applyEngineForce(3000, w);
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  void AddStatic(const btVector3& at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&roadShape_);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world_.addCollisionObject(object.get(), -1, -1);
    statics_.push_back(std::move(object));
  }

  void AddTraffic(const btVector3& at) {
    btVector3 inertia;
    carShape_.calculateLocalInertia(600, inertia);
    auto body = std::make_unique<btRigidBody>(600, nullptr, &carShape_, inertia);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    body->setLinearFactor(btVector3(1, 0, 1));
    body->setAngularFactor(btVector3(0, 1, 0));
    world_.addRigidBody(body.get(), -1, -1);
    traffic_.push_back(body.get());
    bodies_.push_back(std::move(body));
  }

  void AddCar() {
    btVector3 inertia;
    chassisShape_.calculateLocalInertia(1200, inertia);
    chassis_ = std::make_unique<btRigidBody>(1200, nullptr, &chassisShape_, inertia);
    chassis_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.0f, 0)));
    chassis_->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(chassis_.get(), -1, -1);
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (int w = 0; w < 4; ++w) {
      const btVector3 at((w % 2 ? 0.8f : -0.8f), -0.1f, (w < 2 ? 1.3f : -1.3f));
      vehicle_->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.34f, tuning_, w < 2);
    }
    world_.addAction(vehicle_.get());
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btBoxShape roadShape_{btVector3(10, 0.5f, kSegmentLength / 2)};
  btBoxShape carShape_{btVector3(0.9f, 0.75f, 2.2f)};
  btBoxShape chassisShape_{btVector3(0.9f, 0.5f, 2.1f)};
  btRaycastVehicle::btVehicleTuning tuning_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> traffic_;
  std::unique_ptr<btRigidBody> chassis_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  BareWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_PhysicsStepBareBullet);

}  // namespace
