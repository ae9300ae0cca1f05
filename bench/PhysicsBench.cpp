// Cost of one physics step: one raycast car, 40 moving traffic boxes, 30 static road
// segments; once through our layer (PhysicsWorld::FixedStep), once in a bare Bullet world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/support/TestCar.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kTraffic = 40;
constexpr int kSegments = 30;
constexpr float kSegmentLength = 20.0f;
constexpr float kTrafficSpeed = 20.0f;
// 30 * 20 - 40 = 560, while the last segment is centred on 580 and reaches 590, so nothing drives
// off the end.
constexpr float kRoadEnd = kSegments * kSegmentLength - 40.0f;  // traffic and car wrap back before it
constexpr float kCarStart = 10.0f;

// Four lanes, at x = -5.25, -1.75, 1.75 and 5.25.
float LaneX(int i) { return (i % 4) * 3.5f - 5.25f; }
// Cars start 12 m apart, from z = 30 to 498; those sharing a lane are 48 m apart.
float TrafficZ(int i) { return 30.0f + i * 12.0f; }

// The same bodies as the engine scene, built straight on Bullet.
class BareWorld {
 public:
  BareWorld() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Skips refreshing the bounds of inactive objects in each step, which here means the static
    // road.
    world_.setForceUpdateAllAabbs(false);
    // A centre at -0.5 with a half height of 0.5 puts the road surface at y = 0; traffic at 0.75
    // stands exactly on it.
    for (int i = 0; i < kSegments; ++i) AddStatic(btVector3(0, -0.5f, i * kSegmentLength));
    for (int i = 0; i < kTraffic; ++i) AddTraffic(btVector3(LaneX(i), 0.75f, TrafficZ(i)));
    AddCar();
  }
  // The bodies and the vehicle are destroyed before the world, so they are taken out of it here,
  // from the end because the array shrinks.
  ~BareWorld() {
    world_.removeAction(vehicle_.get());
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  // Wraps whatever has passed the road's end, sets the speeds and forces, then steps.
  // EngineWorld::Step follows the same order, so the two timings cover the same work.
  void Step() {
    for (btRigidBody* body : traffic_) {
      if (body->getWorldTransform().getOrigin().z() > kRoadEnd) Recycle(*body, body->getWorldTransform().getOrigin().x(), 30.0f);
      // Setting a velocity does not wake a sleeping body. Resetting it to 20 m/s before each step
      // moves a car 0.4 m per step, whatever contacts did to it before.
      body->activate();
      body->setLinearVelocity(btVector3(0, 0, kTrafficSpeed));
    }
    if (chassis_->getWorldTransform().getOrigin().z() > kRoadEnd) Recycle(*chassis_, 0, kCarStart);
    // Wheels 2 and 3 are the rear pair, so the car is rear driven.
    for (int w = 2; w < 4; ++w) vehicle_->applyEngineForce(3500, w);
    // Zero substeps make Bullet take exactly one step of this length.
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  // Changes x and z only; height, rotation and velocity carry over, so a car rejoins the road at
  // speed.
  static void Recycle(btRigidBody& body, float x, float z) {
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(btVector3(x, pose.getOrigin().y(), z));
    body.setWorldTransform(pose);
  }

  // Static rigid bodies: the default vehicle ray caster only lands on rigid bodies.
  void AddStatic(const btVector3& at) {
    // Zero mass makes the body static. The pose is set before adding, so its bounds are right from
    // the start.
    auto object = std::make_unique<btRigidBody>(0, nullptr, &roadShape_);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world_.addRigidBody(object.get(), -1, -1);
    statics_.push_back(std::move(object));
  }

  void AddTraffic(const btVector3& at) {
    btVector3 inertia;
    carShape_.calculateLocalInertia(600, inertia);
    auto body = std::make_unique<btRigidBody>(600, nullptr, &carShape_, inertia);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    // Movement is limited to the road plane and turning to the vertical axis, so traffic neither
    // falls nor tips over.
    body->setLinearFactor(btVector3(1, 0, 1));
    body->setAngularFactor(btVector3(0, 1, 0));
    world_.addRigidBody(body.get(), -1, -1);
    // A plain pointer for Step to walk; the next line hands ownership to the other list.
    traffic_.push_back(body.get());
    bodies_.push_back(std::move(body));
  }

  void AddCar() {
    btVector3 inertia;
    chassisShape_.calculateLocalInertia(1200, inertia);
    chassis_ = std::make_unique<btRigidBody>(1200, nullptr, &chassisShape_, inertia);
    chassis_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, kCarStart)));
    // Keeps the car awake so that the wheel forces always act.
    chassis_->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(chassis_.get(), -1, -1);
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (int w = 0; w < 4; ++w) {
      // Odd wheels sit at positive x and the first two in front: wheel 0 is at (-0.8, -0.1, 1.35),
      // wheel 3 at (0.8, -0.1, -1.35).
      const btVector3 at((w % 2 ? 0.8f : -0.8f), -0.1f, (w < 2 ? 1.35f : -1.35f));
      vehicle_->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.34f, tuning_, w < 2);
    }
    world_.addAction(vehicle_.get());
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  // Bullet takes half extents: 10, 0.5 and 10 here match the full size of 20, 1 and 20 given to
  // the engine's colliders.
  btBoxShape roadShape_{btVector3(10, 0.5f, kSegmentLength / 2)};
  btBoxShape carShape_{btVector3(0.9f, 0.75f, 2.2f)};
  btBoxShape chassisShape_{btVector3(0.9f, 0.5f, 2.1f)};
  btRaycastVehicle::btVehicleTuning tuning_;
  std::vector<std::unique_ptr<btRigidBody>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> traffic_;
  std::unique_ptr<btRigidBody> chassis_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

// The same scene through our layer: Transforms, components, the world's sync and contacts.
class EngineWorld {
 public:
  // The physics world is built from the engine, so the engine member must stay declared before it.
  EngineWorld() : engine_(Config()), physics_(engine_) {
    engine_.scenes().Register("bench", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("bench");
    for (int i = 0; i < kSegments; ++i) {
      engine::GameObject* segment = engine::CreateObject("Road");
      segment->transform().SetPosition({0, -0.5f, i * kSegmentLength});
      segment->AddComponent<engine::BoxCollider>()->SetSize({20, 1, kSegmentLength});
    }
    for (int i = 0; i < kTraffic; ++i) {
      engine::GameObject* car = engine::CreateObject("Traffic");
      // The layer that the query benchmarks below select with 1u << 8.
      car->SetLayer(8);
      car->transform().SetPosition({LaneX(i), 0.75f, TrafficZ(i)});
      car->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.5f, 4.4f});
      auto* body = car->AddComponent<engine::Rigidbody>();
      body->SetMass(600);
      body->SetConstraints(84);
      traffic_.push_back(body);
    }
    car_ = engine::VehicleController::SpawnVehicle(TestCarTemplate(), {0, 0.05f, kCarStart}, engine::kIdentity, true, true, true);
    car_->inputs.SetInput(1, 0, 0);
    engine_.RunFrames(50);  // settle on the wheels, build the vehicle
  }

  engine::PhysicsWorld& physics() { return physics_; }
  engine::Vec3 carPosition() const { return car_->transform().position(); }

  // Drives the car's FixedUpdate and the physics step by hand instead of running a whole frame, so
  // the rest of the frame loop stays out of the timing.
  void Step() {
    for (engine::Rigidbody* body : traffic_) {
      engine::Transform& t = body->transform();
      if (t.position().z > kRoadEnd) t.SetPosition({t.position().x, t.position().y, 30.0f});
      body->SetVelocity({0, 0, kTrafficSpeed});
    }
    engine::Transform& car = car_->transform();
    if (car.position().z > kRoadEnd) car.SetPosition({car.position().x, car.position().y, kCarStart});
    car_->FixedUpdate();
    physics_.FixedStep(kStep);
  }

 private:
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.frameTime = kStep;
    return config;
  }
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
  std::vector<engine::Rigidbody*> traffic_;
  engine::VehicleController* car_ = nullptr;
};

void BM_PhysicsStepEngine(benchmark::State& state) {
  EngineWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_PhysicsStepEngine);

// The queries the game makes: the player's 2 m side rays on the traffic layer and a traffic
// car's 3 m placement sphere.
void BM_SideRaycast(benchmark::State& state) {
  EngineWorld world;
  engine::RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.physics().Raycast(world.carPosition(), engine::axis::right, hit, 2.0f, 1u << 8));
  }
}
BENCHMARK(BM_SideRaycast);

void BM_PlacementOverlapSphere(benchmark::State& state) {
  EngineWorld world;
  std::vector<engine::Collider*> found;
  for (auto _ : state) {
    // The spot where traffic car 5 was placed: lane 5 % 4 = 1 at x = -1.75, and z = 30 + 5 * 12 =
    // 90.
    benchmark::DoNotOptimize(world.physics().OverlapSphere({LaneX(1), 0.75f, TrafficZ(5)}, 3.0f, found, 1u << 8));
  }
}
BENCHMARK(BM_PlacementOverlapSphere);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  BareWorld world;
  // Fifty untimed steps match the fifty settling frames in the EngineWorld constructor.
  for (int i = 0; i < 50; ++i) world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_PhysicsStepBareBullet);

// Both worlds stepped in alternating blocks, so machine noise hits them alike; reports
// microseconds per step of each and their ratio (our layer's overhead; target <= 1.2).
template <class World>
double SecondsFor(World& world, int steps) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) world.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhysicsStepOverhead(benchmark::State& state) {
  EngineWorld ours;
  BareWorld bare;
  for (int i = 0; i < 50; ++i) bare.Step();
  constexpr int kBlock = 200;
  double oursSeconds = 0, bareSeconds = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    oursSeconds += SecondsFor(ours, kBlock);
    bareSeconds += SecondsFor(bare, kBlock);
    steps += kBlock;
  }
  // Seconds per step turned into microseconds: 0.5 s over 5000 steps is 100.
  state.counters["engine_us"] = oursSeconds / static_cast<double>(steps) * 1e6;
  state.counters["bare_us"] = bareSeconds / static_cast<double>(steps) * 1e6;
  // Both worlds took the same number of steps, so the totals can be divided directly.
  state.counters["ratio"] = oursSeconds / bareSeconds;
}
// 25 iterations of 200 steps give each world 5000 steps, or 100 simulated seconds.
BENCHMARK(BM_PhysicsStepOverhead)->Iterations(25);

}  // namespace
