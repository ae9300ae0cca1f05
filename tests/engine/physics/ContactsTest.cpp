/*
 * Checks which contact callbacks reach which objects and what values they carry, in a scene where
 * a frame starts out as one 0.02 s physics step. Most tests place boxes, attach a ContactLog to
 * the objects of interest, set them moving or let them fall, run a fixed number of frames and read
 * the counters. Start gaps, speeds and frame counts are chosen together, so changing one can move
 * a contact out of the run. The last test uses no log and counts steps instead.
 */
#include "PhysicsTestScene.h"

using engine::GameObject;
using engine::Vec3;

TEST_F(PhysicsTest, HeadOnImpactReportsItsRelativeVelocityOnceToEachSide) {
  GameObject* a = Box("a", {0, 0, -3}, {2, 1.5f, 4}, 1200.0f);
  GameObject* b = Box("b", {0, 0, 3}, {2, 1.5f, 4}, 600.0f);
  for (GameObject* go : {a, b}) BodyOf(go)->SetUseGravity(false);
  // The facing sides are at z -1 and 1. The 2 m gap closes at 20 m/s in 0.1 s, or 5 steps, so 30
  // frames leave ample time.
  BodyOf(a)->SetVelocity({0, 0, 10});
  BodyOf(b)->SetVelocity({0, 0, -10});
  auto* logA = a->AddComponent<ContactLog>();
  auto* logB = b->AddComponent<ContactLog>();
  engine_.RunFrames(30);
  ASSERT_EQ(logA->collisions, 1);
  ASSERT_EQ(logB->collisions, 1);
  // This is the closing speed at the impact, 10 + 10 = 20, not the speed left when the log is read
  // 30 frames in.
  EXPECT_NEAR(glm::length(logA->last.relativeVelocity), 20.0f, 1.0f);
  EXPECT_NEAR(logA->last.relativeVelocity.z, -20.0f, 1.0f);  // the other's velocity minus mine
  EXPECT_NEAR(logB->last.relativeVelocity.z, 20.0f, 1.0f);
  EXPECT_EQ(logA->last.gameObject, b);
  EXPECT_EQ(logA->last.rigidbody, BodyOf(b));
  ASSERT_GT(logA->last.contactCount(), 0);
  for (const auto& p : logA->last.contacts) {
    EXPECT_NEAR(p.normal.z, -1.0f, 1e-3f);  // from b towards a
    EXPECT_NEAR(p.point.z, 0.0f, 0.5f);
    EXPECT_EQ(p.otherCollider, b->GetComponent<engine::Collider>());
  }
  // Each side gets the normal pointing towards itself, so b sees the opposite sign.
  EXPECT_NEAR(logB->last.GetContact(0).normal.z, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ContactOnAChildColliderReachesItsObjectAndTheBodys) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* car = engine::CreateObject("car");
  car->transform().SetPosition({0, 1, 0});
  car->AddComponent<engine::Rigidbody>();
  GameObject* body = engine::CreateObject("body", &car->transform());
  body->AddComponent<engine::BoxCollider>();
  auto* carLog = car->AddComponent<ContactLog>();
  auto* bodyLog = body->AddComponent<ContactLog>();
  engine_.RunFrames(40);
  // The car object has no collider of its own; it hears of the hit through its Rigidbody, the
  // child through its collider.
  EXPECT_EQ(carLog->collisions, 1);
  EXPECT_EQ(bodyLog->collisions, 1);
  EXPECT_EQ(carLog->last.gameObject->name(), "floor");
  // The floor was made with mass 0 and so has no Rigidbody to report.
  EXPECT_EQ(carLog->last.rigidbody, nullptr);
  EXPECT_NEAR(carLog->last.relativeVelocity.y, 4.0f, 1.0f);  // dropped 0.5 m: ~3.1 m/s, approaching
}

TEST_F(PhysicsTest, TriggerEnterAndExitFireOnceEachForBothSides) {
  GameObject* gate = Box("gate", {0, 0, 10}, {6, 4, 2});
  gate->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  GameObject* car = Box("car", {0, 0, 0}, {2, 1.5f, 4}, 1200.0f);
  BodyOf(car)->SetUseGravity(false);
  BodyOf(car)->SetVelocity({0, 0, 20});
  auto* carLog = car->AddComponent<ContactLog>();
  // The car's front is at z 2 and the gate spans 9 to 11, so overlap begins after 7 m and ends
  // after 13 m.
  engine_.RunFrames(60);  // 24 m: in and out again
  EXPECT_GT(car->transform().position().z, 20.0f);
  EXPECT_NEAR(BodyOf(car)->velocity().z, 20.0f, 1e-3f);  // triggers never push
  for (ContactLog* log : {gateLog, carLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 1);
    EXPECT_GE(log->stays, 5);  // 6 m of overlap at 0.4 m per step
    EXPECT_EQ(log->collisions, 0);
  }
  EXPECT_EQ(gateLog->others.front(), "car");
  EXPECT_EQ(carLog->others.front(), "gate");
}

TEST_F(PhysicsTest, TriggerRidingOnABodyMeetsStaticColliders) {
  GameObject* barrier = Box("barrier", {0, 0, 15}, {4, 2, 1});  // 0.5 m beyond the volume
  auto* barrierLog = barrier->AddComponent<ContactLog>();
  GameObject* car = Box("car", {0, 0, 0}, {2, 1.5f, 4}, 600.0f);
  BodyOf(car)->SetUseGravity(false);
  GameObject* volume = engine::CreateObject("TriggerVolume", &car->transform());
  auto* trigger = volume->AddComponent<engine::BoxCollider>();
  trigger->SetSize({3, 1.5f, 16});
  trigger->SetCenter({0, 0, 6});
  trigger->SetTrigger(true);
  auto* carLog = car->AddComponent<ContactLog>();
  engine_.Frame();
  EXPECT_EQ(trigger->attachedRigidbody(), BodyOf(car));
  EXPECT_EQ(carLog->enters, 0);  // the volume covers its own car without reporting it
  // Ten steps of 0.1 m move the volume's front from 14 to 15, past the barrier's near face at
  // 14.5. The car's solid box only reaches 3, so this is purely a trigger contact.
  BodyOf(car)->SetVelocity({0, 0, 5});
  engine_.RunFrames(10);
  EXPECT_EQ(carLog->enters, 1);  // the body's object hears about its child's trigger too
  EXPECT_EQ(barrierLog->enters, 1);
  EXPECT_EQ(carLog->others.back(), "barrier");
}

TEST_F(PhysicsTest, DeactivatingInsideATriggerIsNoExitAndComingBackEntersAgain) {
  GameObject* zone = Box("zone", {0, 0, 0}, {10, 10, 10});
  zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
  BodyOf(box)->SetUseGravity(false);
  engine_.RunFrames(3);
  EXPECT_EQ(zoneLog->enters, 1);
  // The box does not move, so the next enter can only come from switching it back on.
  box->SetActive(false);
  engine_.RunFrames(3);
  EXPECT_EQ(zoneLog->exits, 0);
  box->SetActive(true);
  engine_.RunFrames(3);
  // The counter runs on from the first enter: one before the switch, one after.
  EXPECT_EQ(zoneLog->enters, 2);
}

TEST_F(PhysicsTest, ChangedStepLengthChangesStepsPerGameSecond) {
  const int start = physics_.stepCount();
  engine_.RunFrames(50);  // one game second at 0.02 s steps
  EXPECT_EQ(physics_.stepCount() - start, 50);
  engine_.clock().SetFixedDeltaTime(0.005f);  // slow motion shortens the step
  const int slow = physics_.stepCount();
  engine_.RunFrames(50);
  // 50 frames of 0.02 s are still one game second, now cut into 1 / 0.005 = 200 steps.
  EXPECT_EQ(physics_.stepCount() - slow, 200);

  // Bodies move by the step they are given: 1 s of free flight is 10 m at either step.
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
  BodyOf(box)->SetUseGravity(false);
  BodyOf(box)->SetVelocity({0, 0, 10});
  // The step is still 0.005 s: four steps a frame, 0.05 m each, 200 in all.
  engine_.RunFrames(50);
  EXPECT_NEAR(box->transform().position().z, 10.0f, 1e-3f);
}
