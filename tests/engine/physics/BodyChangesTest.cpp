// Changes the game makes to live bodies and colliders: re-parenting, layer moves, trigger
// and kinematic switches, disabling colliders, copies of live hierarchies.
#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

using engine::GameObject;
using engine::RaycastHit;
using engine::Vec3;

TEST_F(PhysicsTest, AColliderParentedUnderABodyJoinsItAndRidesAlong) {
  GameObject* car = Box("car", {0, 0, 0}, {2, 1.5f, 4}, 600.0f);
  BodyOf(car)->SetUseGravity(false);
  // Made at the root first, then parented keeping its world placement, as traffic cars do.
  GameObject* volume = engine::CreateObject("TriggerVolume");
  volume->transform().SetPosition({0, 0, 6});
  auto* trigger = volume->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  engine_.Frame();
  EXPECT_EQ(trigger->attachedRigidbody(), nullptr);
  volume->transform().SetParent(&car->transform(), true);
  BodyOf(car)->SetVelocity({0, 0, 10});
  engine_.RunFrames(10);  // 2 m
  EXPECT_EQ(trigger->attachedRigidbody(), BodyOf(car));
  EXPECT_NEAR(trigger->bounds().center.z, 8.0f, 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(physics_.Raycast({0, 0, 20}, {0, 0, -1}, hit, 20));
  EXPECT_EQ(hit.collider, trigger);
  EXPECT_NEAR(hit.point.z, 8.5f, 1e-3f);  // found where it is now, not where it was made
  EXPECT_EQ(hit.rigidbody, BodyOf(car));
}

TEST_F(PhysicsTest, AWreckOnTheIgnoredLayerLetsThePlayerThrough) {
  physics_.IgnoreLayerCollision(12, 18);
  GameObject* traffic = engine::CreateObject("traffic");
  traffic->transform().SetPosition({0, 0, 10});
  auto* trafficBody = traffic->AddComponent<engine::Rigidbody>();
  trafficBody->SetUseGravity(false);
  trafficBody->SetKinematic(true);
  GameObject* shell = engine::CreateObject("body", &traffic->transform());
  shell->SetLayer(8);
  shell->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
  GameObject* player = Box("player", {0, 0, 0}, {2, 1.5f, 4}, 1200.0f, 12);
  BodyOf(player)->SetUseGravity(false);
  auto* log = player->AddComponent<ContactLog>();
  engine_.Frame();
  shell->SetLayer(18);  // wrecked
  BodyOf(player)->SetVelocity({0, 0, 20});
  engine_.RunFrames(50);
  EXPECT_EQ(log->collisions, 0);
  EXPECT_GT(player->transform().position().z, 15.0f);
  EXPECT_NEAR(BodyOf(player)->velocity().z, 20.0f, 1e-3f);
}

TEST_F(PhysicsTest, ObstacleSwitchesBetweenTriggerKinematicAndTumbling) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* cone = Box("cone", {0, 0.5f, 5}, {1, 1, 1}, 0.1f);
  engine::Rigidbody* coneBody = BodyOf(cone);
  coneBody->SetKinematic(true);
  coneBody->SetUseGravity(false);
  auto* collider = cone->GetComponent<engine::BoxCollider>();
  collider->SetTrigger(true);  // fragile: knocked over by touch
  auto* coneLog = cone->AddComponent<ContactLog>();
  GameObject* car = Box("car", {0, 0.76f, 0}, {2, 1.5f, 4}, 1200.0f);
  BodyOf(car)->SetVelocity({0, 0, 15});
  BodyOf(car)->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
  engine_.RunFrames(10);
  // A kinematic trigger meets static colliders too (the floor it stands on) and the car once.
  ASSERT_EQ(std::count(coneLog->others.begin(), coneLog->others.end(), "car"), 1);
  // The knock: dynamic with gravity, solid, thrown up (the car drives on elsewhere).
  car->transform().SetPosition({20, 0.76f, 0});
  coneBody->SetKinematic(false);
  coneBody->SetUseGravity(true);
  collider->SetTrigger(false);
  coneBody->AddForce({0, 8, 5}, engine::ForceMode::VelocityChange);
  engine_.Frame();
  EXPECT_GT(cone->transform().position().y, 0.6f);
  engine_.RunFrames(150);
  EXPECT_NEAR(cone->transform().position().y, 0.5f, 0.05f);  // landed on the floor, solid again
  EXPECT_FALSE(coneBody->isKinematic());
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheBodyAndAWreckCopyCanGetOne) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  // The player car and a hidden copy of its body with the collider off.
  GameObject* car = engine::CreateObject("car");
  car->transform().SetPosition({0, 3, 0});
  GameObject* shell = engine::CreateObject("body", &car->transform());
  shell->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
  GameObject* copy = engine::CreateObject("playerCopy");
  copy->SetActive(false);
  GameObject* shellCopy = engine::Instantiate(*shell, shell->transform().position(), shell->transform().rotation(),
                                               &copy->transform());
  auto* copyCollider = shellCopy->GetComponent<engine::BoxCollider>();
  copyCollider->SetEnabled(false);
  auto* copyBody = copy->AddComponent<engine::Rigidbody>();
  engine_.Frame();
  // The crash: the copy appears, gets mass and a push, and its collider comes on.
  copy->transform().SetPosition({5, 3, 0});
  copy->SetActive(true);
  copyBody->SetMass(1500);
  copyBody->AddForce({0, 2, 3}, engine::ForceMode::VelocityChange);
  copyCollider->SetEnabled(true);
  engine_.RunFrames(150);
  ASSERT_EQ(copyBody->colliders().size(), 1u);
  EXPECT_NEAR(copy->transform().position().y + shellCopy->transform().localPosition().y, 0.5f, 0.05f);
  EXPECT_GT(copy->transform().position().z, 1.0f);
  copyCollider->SetEnabled(false);
  EXPECT_TRUE(copyBody->colliders().empty());
  engine_.RunFrames(25);
  EXPECT_LT(copy->transform().position().y, 0.0f);  // nothing holds it up any more
}

TEST_F(PhysicsTest, ScaledObjectsScaleTheirBoxes) {
  GameObject* wall = Box("wall", {0, 0, 10}, {1, 1, 1});
  wall->transform().SetLocalScale({4, 4, 2});
  engine_.Frame();
  RaycastHit hit;
  ASSERT_TRUE(physics_.Raycast({1.9f, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR(wall->GetComponent<engine::BoxCollider>()->bounds().extents.x, 2.0f, 1e-4f);
  wall->transform().SetLocalScale({1, 1, 1});
  EXPECT_FALSE(physics_.Raycast({1.9f, 0, 0}, {0, 0, 1}, hit, 20));
}

TEST_F(PhysicsTest, DestroyingObjectsInContactLeavesNoStaleReports) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* zone = Box("zone", {0, 1, 0}, {4, 4, 4});
  zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  engine_.RunFrames(5);
  EXPECT_EQ(zoneLog->enters, 1);
  engine::Destroy(box);
  engine_.RunFrames(5);
  EXPECT_EQ(zoneLog->exits, 0);
  EXPECT_EQ(zoneLog->enters, 1);
}

TEST(PhysicsWorldLifetime, AdoptsLiveCollidersAndOutlivesOrPrecedesTheEngine) {
  auto engine = std::make_unique<engine::Engine>();
  engine->scenes().Register("main", [](engine::Scene&) {});
  engine->scenes().LoadSceneNow("main");
  GameObject* floor = engine::CreateObject("floor");
  floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
  auto world = std::make_unique<engine::PhysicsWorld>(*engine);  // made after the scene was built
  RaycastHit hit;
  EXPECT_TRUE(world->Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  engine.reset();  // the engine goes first: the world is told and stays safe to destroy
  EXPECT_EQ(world->bodyCount(), 0);
  world.reset();
}
