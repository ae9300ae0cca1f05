/*
 * Drives test cars through the physics world and checks speed, steering, hooks, spawning, copying
 * and the loss of parts. Most tests spawn a car from the fixture, set its inputs or the shared
 * Hooks(), step frames of 0.02 s and read the state back. Velocities are given in metres per
 * second while speed() reports km/h. The hooks belong to the class and not to one car, so an
 * installed hook answers for whichever car is running.
 */
#include <algorithm>

#include "VehicleTestScene.h"
#include "support/SettingField.h"

using engine::GameObject;
using engine::VehicleController;
using engine::Vec3;

TEST_F(VehicleTest, FullThrottleReachesTopSpeedAndHoldsIt) {
  VehicleController* car = Spawn(22);
  EXPECT_NEAR(car->speed(), 22 * 3.6f, 1e-3f);
  int frames = 0;
  // The frame limit, 20 s of simulated time, turns a car that stalls below its top speed into a
  // failure instead of an endless loop.
  while (car->speed() < car->maxspeed - 2.0f && frames < 1000) {
    engine_.Frame();
    ++frames;
  }
  EXPECT_LT(frames, 1000) << "stuck at " << car->speed() << " km/h";
  float lowest = 1e9f, highest = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s more
    engine_.Frame();
    lowest = std::min(lowest, car->speed());
    highest = std::max(highest, car->speed());
  }
  // The lowest and highest values are kept over the whole 3 s, so a speed that swings around the
  // limit fails even if it ends on target.
  EXPECT_GT(lowest, car->maxspeed - 3.0f);
  EXPECT_LT(highest, car->maxspeed + 1.0f);
  EXPECT_TRUE(car->isGrounded());
  EXPECT_LT(Roll(*car), 3.0f);
  EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f);  // straight on
}

TEST_F(VehicleTest, SteersBothWaysAtSpeedWithoutRollingOver) {
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "right" : "left");
    // The car starts 6 m away from the side it will steer to, leaving it room to cross. 55 m/s is
    // 198 km/h, so the later bound of 150 allows for speed lost in the turns.
    VehicleController* car = Spawn(55, {side * -6.0f, 0.05f, 10});
    engine_.RunFrames(25);
    car->inputs.steerInput = side;
    float worstRoll = 0;
    for (int i = 0; i < 50; ++i) {
      engine_.Frame();
      worstRoll = std::max(worstRoll, Roll(*car));
    }
    EXPECT_GT(Yaw(*car) * side, 3.0f);                              // heading turned that way
    // Multiplying by side mirrors the left-hand run onto the right-hand one: starting at x = 6 and
    // reaching 4 with side -1 gives -4 + 6 = 2 m moved across.
    EXPECT_GT(car->transform().position().x * side - (-6.0f), 1.0f);  // and the car moved across
    car->inputs.steerInput = -side;  // and back
    for (int i = 0; i < 50; ++i) {
      engine_.Frame();
      worstRoll = std::max(worstRoll, Roll(*car));
    }
    EXPECT_LT(worstRoll, 12.0f);
    EXPECT_TRUE(car->isGrounded());
    EXPECT_GT(car->speed(), 150.0f);
    engine::Destroy(&car->gameObject());
    // Closes the run for one side; the frame just before it lets the destruction take effect, so
    // the next car starts alone.
    engine_.Frame();
  }
}

TEST_F(VehicleTest, YawAssistIsAbsentInTheDamageWindow) {
  // Two identical cars side by side; only the damage window differs between their runs.
  auto yawAfterSteering = [this](bool damaged) {
    // Captured by value, as the hook outlives this call of the lambda; the second run then
    // replaces it.
    VehicleController::Hooks().isReceivingDamage = [damaged] { return damaged; };
    // Each run has its own lane at x = 8 or -8, with the same speed and the same number of frames,
    // which keeps the two yaw values comparable.
    VehicleController* car = Spawn(15, {damaged ? -8.0f : 8.0f, 0.05f, 10});
    engine_.RunFrames(20);
    car->inputs.steerInput = 1;
    engine_.RunFrames(25);
    const float yaw = Yaw(*car);
    engine::Destroy(&car->gameObject());
    engine_.Frame();
    return yaw;
  };
  const float assisted = yawAfterSteering(false);
  const float damaged = yawAfterSteering(true);
  EXPECT_GT(damaged, 1.0f);  // steering still reaches the wheels
  // Half a second of assist at 54 km/h (1.5 × 0.96 rad/s²) turns the car degrees more.
  EXPECT_GT(assisted - damaged, 2.0f) << assisted << " vs " << damaged;
}

TEST_F(VehicleTest, InputHookDrivesWhenItAnswersAndOwnInputsOtherwise) {
  VehicleController* car = Spawn(10);
  // The car's own inputs are set to idle, so any throttle seen in controls() must have come from
  // the hook.
  car->inputs.SetInput(0, 0, 0);
  bool gamepad = true;
  // The return value decides the source: true makes the car use what was written to shared, false
  // sends it back to its own inputs. Capturing gamepad by reference lets the test switch between
  // frames.
  VehicleController::Hooks().pollInput = [&gamepad](engine::VehicleInputs& shared) {
    if (!gamepad) return false;
    shared.SetInput(1, 0, 0, 0, 0, 0);
    return true;
  };
  engine_.RunFrames(50);
  EXPECT_EQ(car->controls().throttleInput, 1.0f);
  EXPECT_GT(car->speed(), 50.0f);
  gamepad = false;  // no gamepad manager: the car's own (idle) inputs
  engine_.Frame();
  EXPECT_EQ(car->controls().throttleInput, 0.0f);

  car->SetCanControl(false);  // a car without control only rolls
  // The hook offers full throttle again, so the zero in controls() is due to the missing control
  // and not to idle inputs.
  gamepad = true;
  const float rolling = car->speed();
  engine_.RunFrames(25);
  EXPECT_EQ(car->controls().throttleInput, 0.0f);
  EXPECT_NEAR(car->speed(), rolling, 3.0f);
  car->SetCanControl(true);
  // Control returns and the engine stops with no frame in between, so throttle gets no chance to
  // act. The speed is still compared with the value from before both coasting phases.
  car->KillEngine();  // nor without the engine
  engine_.RunFrames(25);
  EXPECT_NEAR(car->speed(), rolling, 3.0f);
}

TEST_F(VehicleTest, SteeringConversionScalesTheAngleAndFlipsInReverse) {
  VehicleController* car = Spawn(10);
  car->steerAngle = 30;
  car->inputs.steerInput = 0.25f;
  // Returns the signed heading change from a to b in degrees, positive to the right. The floor
  // step brings it into 0 to 360 and the last line into -180 to 180: a raw -350 becomes 10, and
  // 350 becomes -10.
  VehicleController::Hooks().steeringAngle = [](const engine::Quat& a, const engine::Quat& b) {
    const Vec3 fa = a * engine::axis::forward;
    const Vec3 fb = b * engine::axis::forward;
    float d = glm::degrees(std::atan2(fb.x, fb.z) - std::atan2(fa.x, fa.z));
    d = d - std::floor(d / 360.0f) * 360.0f;
    return d > 180.0f ? d - 360.0f : d;
  };
  engine_.Frame();
  // 0.25 of 30 degrees is 7.5, and divided by 15 that gives 0.5.
  EXPECT_NEAR(car->controls().steerInput, 0.25f * 30 / 15, 1e-3f);  // right stays right
  // Pushing the body backwards is enough to flip direction(); the same input then comes out near
  // -0.5, with a wider tolerance because the car is now moving differently.
  car->rigidbody()->SetVelocity({0, 0, -5});
  engine_.Frame();
  EXPECT_EQ(car->direction(), -1);
  EXPECT_NEAR(car->controls().steerInput, -0.5f, 0.05f);
}

TEST_F(VehicleTest, SuperBoostLookShowsBoostFXOnlyWhenTheFlagChanges) {
  VehicleController* car = Spawn(10);
  GameObject* fx = car->gameObject().FindChild("BoostFX");
  // Three states count: empty, false and true. An empty answer must leave the effect hidden.
  std::optional<bool> flag;  // no run controller yet
  VehicleController::Hooks().superBoost = [&flag] { return flag; };
  VehicleController::Hooks().superBoostLookChild = "BoostFX";
  engine_.Frame();
  EXPECT_FALSE(fx->activeSelf());
  flag = true;
  engine_.Frame();
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(car->superBoostLook());
  fx->SetActive(false);  // someone else hides it: left alone while the flag holds
  engine_.Frame();
  EXPECT_FALSE(fx->activeSelf());
  // The drop to false needs a frame of its own. Set back to true without one, the flag would look
  // unchanged and the effect would stay hidden.
  flag = false;
  engine_.Frame();
  flag = true;
  engine_.Frame();
  EXPECT_TRUE(fx->activeSelf());
}

TEST_F(VehicleTest, SpawnRegistersThePlayerAndSetsItsSwitches) {
  // Spawned with its three switches off, this car must come out without control and with a stopped
  // engine, in contrast to the player below.
  VehicleController* garage = VehicleController::SpawnVehicle(car_, {0, 0.05f, 50}, engine::kIdentity, false, false, false);
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->gameObject().name(), "TestCar(Clone)");
  EXPECT_FALSE(garage->canControl);
  EXPECT_FALSE(garage->engineRunning);
  VehicleController* player = Spawn(0);
  EXPECT_EQ(VehicleController::PlayerVehicle(), player);
  EXPECT_TRUE(player->canControl);
  EXPECT_TRUE(player->engineRunning);
  EXPECT_EQ(player->wheel(3), player->rearRightWheel.get());
  engine_.RunFrames(30);
  // Resting on its wheels: the centre of mass sits below the body's middle.
  EXPECT_TRUE(player->isGrounded());
  EXPECT_TRUE(player->wheel(0)->isGrounded());
  EXPECT_LT(player->CenterOfMassPoint().y, player->gameObject().FindChild("Body")->transform().position().y);
  EXPECT_GT(player->transform().position().y, -0.1f);
  engine::Destroy(&player->gameObject());
  engine_.Frame();
  // The registration must not outlive the car, or callers would be handed a pointer to a destroyed
  // object.
  EXPECT_EQ(VehicleController::PlayerVehicle(), nullptr);
}

TEST_F(VehicleTest, WheelModelsFollowTheWheelsAndCanBeSwapped) {
  VehicleController* car = Spawn(20);
  engine_.RunFrames(10);
  engine::WheelCollider* frontLeft = car->wheel(0);
  // A Ref, unlike a raw pointer, turns false once its object is destroyed, which is how the test
  // later sees that the old model is gone.
  engine::Ref<GameObject> oldModel = frontLeft->model;
  ASSERT_TRUE(oldModel);
  EXPECT_NEAR(glm::distance(oldModel->transform().position(), frontLeft->wheelPosition()), 0.0f, 1e-4f);
  EXPECT_GT(frontLeft->rpm(), 0.0f);

  engine::Template rim("Rim", [](GameObject&) {});
  car->ChangeWheels(rim, 0.4f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(car->wheel(i)->radius, 0.4f);
    EXPECT_EQ(car->wheel(i)->model->name(), "Rim(Clone)");
  }
  // Radius and model change at once, but the old model's removal and the new one's placement at
  // the wheel are checked after stepping frames.
  engine_.RunFrames(2);
  EXPECT_FALSE(oldModel);
  EXPECT_NEAR(glm::distance(frontLeft->model->transform().position(), frontLeft->wheelPosition()), 0.0f, 1e-4f);
}

TEST_F(VehicleTest, ACopiedCarDrivesOnItsOwn) {
  VehicleController* original = Spawn(0);
  engine_.RunFrames(5);
  // The source here is a live car instead of a template, so its wheel references must be
  // redirected to the copied children. Left alone, they would make the copy drive the original's
  // wheels.
  VehicleController* copy = VehicleController::SpawnVehicle(original->gameObject(), {6, 0.05f, 10}, engine::kIdentity,
                                                            false, true, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->wheel(0), original->wheel(0));
  EXPECT_TRUE(copy->wheel(0)->transform().IsChildOf(copy->transform()));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(copy->wheel(i)->model->transform().IsChildOf(copy->transform()));
  copy->inputs.SetInput(1, 0, 0);
  // Opposite inputs expose any sharing: if the two cars had wheels or inputs in common, the idle
  // one would move as well.
  original->inputs.SetInput(0, 0, 0);
  engine_.RunFrames(100);
  EXPECT_GT(copy->speed(), 30.0f);
  EXPECT_LT(original->speed(), 5.0f);
  // Each car moves its own wheel models.
  EXPECT_NEAR(glm::distance(original->wheel(0)->model->transform().position(), original->wheel(0)->wheelPosition()), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(copy->wheel(0)->model->transform().position(), copy->wheel(0)->wheelPosition()), 0, 1e-4f);
}

using VehicleSetting = SettingField<VehicleController>;

// Joins the vehicle scene with a parameter, so each setting runs as its own test with a fresh
// engine.
class VehicleSettingCopyTest : public VehicleTest, public ::testing::WithParamInterface<VehicleSetting> {};

// Every setting, changed on a running car, reaches its copy.
TEST_P(VehicleSettingCopyTest, SurvivesInstantiate) {
  VehicleController* original = Spawn(10);
  engine_.RunFrames(2);
  GetParam().Change(*original);
  // Guards the test itself: if the changed value equalled the default, a copy that lost the
  // setting would still compare equal.
  ASSERT_FALSE(GetParam().Same(*original, VehicleController())) << "the table must change the value";
  GameObject* copy = engine::Instantiate(original->gameObject(), {6, 0.05f, 10}, engine::kIdentity);
  EXPECT_TRUE(GetParam().Same(*copy->GetComponent<VehicleController>(), *original));
}

// Each row pairs a name with a member pointer, and the name generator at the end labels the tests.
// A setting added to VehicleController is covered once it has a row here. The inputs are a struct,
// so that row supplies its own change and compare functions.
INSTANTIATE_TEST_SUITE_P(
    EverySetting, VehicleSettingCopyTest,
    ::testing::Values(
        VehicleSetting{"maxEngineForce", &VehicleController::maxEngineForce},
        VehicleSetting{"maxspeed", &VehicleController::maxspeed},
        VehicleSetting{"reverseMaxspeed", &VehicleController::reverseMaxspeed},
        VehicleSetting{"steerAngle", &VehicleController::steerAngle},
        VehicleSetting{"highspeedSteerAngle", &VehicleController::highspeedSteerAngle},
        VehicleSetting{"brakeForce", &VehicleController::brakeForce},
        VehicleSetting{"handbrakeForce", &VehicleController::handbrakeForce},
        VehicleSetting{"frontWheelDrive", &VehicleController::frontWheelDrive},
        VehicleSetting{"rearWheelDrive", &VehicleController::rearWheelDrive},
        VehicleSetting{"centerOfMassOffset", &VehicleController::centerOfMassOffset},
        VehicleSetting{"steeringHelper", &VehicleController::steeringHelper},
        VehicleSetting{"steerHelperLinearVelStrength", &VehicleController::steerHelperLinearVelStrength},
        VehicleSetting{"steerHelperAngularVelStrength", &VehicleController::steerHelperAngularVelStrength},
        VehicleSetting{"tractionHelper", &VehicleController::tractionHelper},
        VehicleSetting{"tractionHelperStrength", &VehicleController::tractionHelperStrength},
        VehicleSetting{"brakingHelper", &VehicleController::brakingHelper},
        VehicleSetting{"yawAssist", &VehicleController::yawAssist},
        VehicleSetting{"useNOS", &VehicleController::useNOS},
        VehicleSetting{"nosForceMultiplier", &VehicleController::nosForceMultiplier},
        VehicleSetting{"nosSeconds", &VehicleController::nosSeconds},
        VehicleSetting{"useTurbo", &VehicleController::useTurbo},
        VehicleSetting{"turboForceMultiplier", &VehicleController::turboForceMultiplier},
        VehicleSetting{"turboSpeedBonus", &VehicleController::turboSpeedBonus},
        VehicleSetting{"lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn},
        VehicleSetting{"highBeamHeadLightsOn", &VehicleController::highBeamHeadLightsOn},
        VehicleSetting{"canControl", &VehicleController::canControl},
        VehicleSetting{"engineRunning", &VehicleController::engineRunning},
        VehicleSetting{"inputs", VehicleSetting::Custom{
                                     [](VehicleController& c) { c.inputs.SetInput(0.3f, 0.2f, -0.4f, 0.1f, 0.6f, 0.7f); },
                                     [](const VehicleController& a, const VehicleController& b) {
                                       return a.inputs == b.inputs;
                                     }}}),
    SettingFieldName<VehicleController>);

TEST_F(VehicleTest, LosingTheBodyOrAWheelStopsTheVehicleSafely) {
  VehicleController* car = Spawn(20);
  engine_.RunFrames(5);
  // One missing wheel is enough for isGrounded() to report false, although the other three are
  // still there.
  engine::Destroy(&car->wheel(1)->gameObject());
  engine_.RunFrames(5);  // stepping on with a wheel gone must not touch it
  EXPECT_FALSE(car->isGrounded());
  // This removes the component and keeps the car's object alive, so the controller goes on being
  // stepped without a body and must report a speed of 0.
  engine::Destroy(car->rigidbody());
  engine_.RunFrames(5);
  EXPECT_EQ(car->rigidbody(), nullptr);
  EXPECT_EQ(car->speed(), 0.0f);
}

// Builds its own engine and physics world instead of using the fixture, because the road has to be
// a single box.
TEST(VehicleOnOneLongBox, WheelsKeepTheGroundOfAOneBoxRoad) {
  // Bullet's own convex ray cast lets rays through a box this long after a few hundred metres.
  engine::EngineConfig config;
  config.frameTime = 0.02f;
  engine::Engine engine(config);
  engine::PhysicsWorld physics(engine);
  engine.scenes().Register("main", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("main");
  engine::GameObject* road = engine::CreateObject("Road");
  // The box is 1 high and 2000 long around this centre, so its top lies at y = 0 and it runs from
  // z = 0 to 2000.
  road->transform().SetPosition({0, -0.5f, 1000});
  road->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 2000});
  const engine::Template car = TestCarTemplate();
  VehicleController* player = VehicleController::SpawnVehicle(car, {0, 0.05f, 10}, engine::kIdentity, true, true, true);
  player->rigidbody()->SetVelocity({0, 0, 60});
  player->inputs.SetInput(1, 0, 0);
  float lowest = 1e9f;
  for (int i = 0; i < 500; ++i) {  // 10 s, some 600 m
    engine.Frame();
    // The first second is left out, while the car settles on its wheels; after that, one dip
    // through the surface would show in the minimum.
    if (i > 50) lowest = std::min(lowest, player->transform().position().y);
  }
  // Starting at z = 10 with 60 m/s held for 10 s leads to about 610, so 550 fails a car that was
  // slowed or stopped on the way.
  EXPECT_GT(player->transform().position().z, 550.0f);
  EXPECT_TRUE(player->isGrounded());
  EXPECT_GT(lowest, -0.1f);
  engine::RaycastHit hit;
  // Tests a plain ray near the far end, 900 m from the box's centre and well beyond where the car
  // got to.
  ASSERT_TRUE(physics.Raycast({0, 1, 1900}, {0, -1, 0}, hit, 5));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}
