/*
 * Runs small physics scenes and compares the bodies with figures worked out by hand. A test builds
 * boxes through the fixture, sets up their Rigidbody, advances the engine by frames and reads the
 * result back from the body or its Transform. The expected values rest on a step of 0.02 s per
 * frame, so 50 frames make one second. Two suites are table-driven: one checks that settings
 * survive Instantiate, the other that pushes change velocity by the right amount. Many tests turn
 * gravity off so that the effect under test is the main thing acting on the body.
 */
#include <cmath>
#include <ostream>

#include "PhysicsTestScene.h"
#include "support/SettingField.h"
#include "support/TestNames.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Vec3;
namespace RC = engine::RigidbodyConstraints;

using BodySetting = SettingField<engine::Rigidbody>;

// A setting behind a setter and a getter.
template <class Set, class Value, class Get>
BodySetting Setting(std::string name, Set set, Value value, Get get) {
  // Both lambdas capture by value, so the setter, value and getter live on inside the parameter
  // after this call returns. Change writes the value through the setter; Same compares two bodies
  // through the getter with exact equality.
  return {std::move(name), BodySetting::Custom{[=](engine::Rigidbody& b) { (b.*set)(value); },
                                               [=](const engine::Rigidbody& a, const engine::Rigidbody& b) {
                                                 return (a.*get)() == (b.*get)();
                                               }}};
}

class BodySettingCopyTest : public PhysicsTest, public ::testing::WithParamInterface<BodySetting> {};

// Every setting of a falling body, and its velocities, reach its copy.
TEST_P(BodySettingCopyTest, SurvivesInstantiate) {
  GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1}, 5.0f);
  // Two frames of falling give the body a velocity of its own before the setting is changed and
  // copied.
  engine_.RunFrames(2);
  engine::Rigidbody* body = BodyOf(box);
  GetParam().Change(*body);
  // A value equal to the default would also match on a copy that lost it. For useGravity the row
  // therefore uses false, and for isKinematic true.
  ASSERT_FALSE(GetParam().Same(*body, engine::Rigidbody())) << "the table must change the value";
  // The copy appears 5 m to the side, clear of the original, and no frame runs before the
  // comparison, so exact equality can hold.
  GameObject* copy = engine::Instantiate(*box, {5, 3, 0}, engine::kIdentity);
  EXPECT_TRUE(GetParam().Same(*BodyOf(copy), *body));
}

using engine::Rigidbody;
INSTANTIATE_TEST_SUITE_P(
    EverySetting, BodySettingCopyTest,
    ::testing::Values(Setting("mass", &Rigidbody::SetMass, 7.5f, &Rigidbody::mass),
                      Setting("drag", &Rigidbody::SetDrag, 0.7f, &Rigidbody::drag),
                      Setting("angularDrag", &Rigidbody::SetAngularDrag, 1.5f, &Rigidbody::angularDrag),
                      Setting("maxAngularVelocity", &Rigidbody::SetMaxAngularVelocity, 3.0f, &Rigidbody::maxAngularVelocity),
                      Setting("useGravity", &Rigidbody::SetUseGravity, false, &Rigidbody::useGravity),
                      Setting("isKinematic", &Rigidbody::SetKinematic, true, &Rigidbody::isKinematic),
                      Setting("constraints", &Rigidbody::SetConstraints, RC::FreezePositionY | RC::FreezeRotationX,
                              &Rigidbody::constraints),
                      Setting("centerOfMass", &Rigidbody::SetCenterOfMass, Vec3(0, -0.3f, 0.2f), &Rigidbody::centerOfMass),
                      Setting("velocity", &Rigidbody::SetVelocity, Vec3(1, 2, 3), &Rigidbody::velocity),
                      Setting("angularVelocity", &Rigidbody::SetAngularVelocity, Vec3(0, 1.5f, 0),
                              &Rigidbody::angularVelocity)),
    SettingFieldName<Rigidbody>);

TEST_F(PhysicsTest, DroppedBoxComesToRestOnStaticFloor) {
  // Given no mass, the floor is static. It is 1 m thick and centred at -0.5, which puts its top at
  // y = 0, so a 1 m box at rest has its centre at 0.5.
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1}, 5.0f);
  auto* log = box->AddComponent<ContactLog>();
  engine_.RunFrames(150);  // 3 s
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(BodyOf(box)->velocity()), 0.05f);
  EXPECT_LT(engine::AngleBetween(box->transform().rotation(), engine::kIdentity), 1.0f);
  EXPECT_EQ(log->collisions, 1);  // resting on the floor is one contact, not one per step
}

struct PushCase {
  ForceMode mode;
  float mass;
  // Speed along z after a push of 6 units. VelocityChange gives 6 whatever the mass, while Impulse
  // divides by it: 6 / 30 = 0.2.
  float expectedSpeed;
};

void PrintTo(const PushCase& c, std::ostream* out) {
  // Indexed by the integer value of the mode, so the names must stay in the order of the ForceMode
  // enumerators.
  static constexpr const char* kModes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
  *out << kModes[static_cast<int>(c.mode)] << " on " << c.mass << " kg";
}

class PushModes : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushModes, InstantModesChangeVelocityAtOnce) {
  const PushCase c = GetParam();
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, c.mass);
  engine::Rigidbody* body = BodyOf(box);
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  body->AddForce({0, 0, 6}, c.mode);
  // Read before any frame has run: these modes must act inside AddForce, not at the next step.
  EXPECT_NEAR(body->velocity().z, c.expectedSpeed, 1e-4f);
  engine_.RunFrames(10);
  EXPECT_NEAR(body->velocity().z, c.expectedSpeed, 1e-4f);
  // Ten frames are 0.2 s, so 6 m/s covers 1.2 m and 0.2 m/s covers 0.04 m. Drag is left at its
  // default, which has to be zero for the speed to hold.
  EXPECT_NEAR(box->transform().position().z, c.expectedSpeed * 0.2f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, PushModes,
                         ::testing::Values(PushCase{ForceMode::VelocityChange, 1, 6}, PushCase{ForceMode::VelocityChange, 30, 6},
                                           PushCase{ForceMode::Impulse, 1, 6}, PushCase{ForceMode::Impulse, 30, 0.2f}),
                         NameFromPrintTo());

TEST_F(PhysicsTest, SpreadModesActOverOneStep) {
  // Force is divided by mass and Acceleration is not: 100 * 0.02 / 4 = 0.5 against 100 * 0.02 = 2.
  struct Case {
    ForceMode mode;
    float mass;
    float expectedSpeed;  // after one 0.02 s step of 100 units
  } cases[] = {{ForceMode::Force, 1, 2}, {ForceMode::Force, 4, 0.5f}, {ForceMode::Acceleration, 4, 2}};
  for (const Case& c : cases) {
    GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, c.mass);
    engine::Rigidbody* body = BodyOf(box);
    body->SetUseGravity(false);
    body->AddForce({100, 0, 0}, c.mode);
    engine_.Frame();
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
    engine_.Frame();  // forces last one step only
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
    // The next case puts its box at the same origin, where two overlapping bodies would push each
    // other apart and spoil the speeds.
    engine::Destroy(box);
  }
}

TEST_F(PhysicsTest, AngularAccelerationAndVelocityChangeIgnoreInertia) {
  for (float mass : {1.0f, 50.0f}) {
    // Three different side lengths and two masses give clearly different inertias, yet both passes
    // must end at the same spin.
    GameObject* box = Box("box", {0, 0, 0}, {1, 2, 3}, mass);
    engine::Rigidbody* body = BodyOf(box);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    body->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-4f);
    // Adds 50 * 0.02 = 1 rad/s over the next step, on top of the 2 rad/s already there, hence 3.
    body->AddTorque({0, 50, 0}, ForceMode::Acceleration);
    engine_.Frame();
    EXPECT_NEAR(body->angularVelocity().y, 3.0f, 1e-3f);
    engine::Destroy(box);
  }
}

TEST_F(PhysicsTest, DragOfOneSlowsAFreeBodyTwoPercentPerStep) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 3.0f);
  engine::Rigidbody* body = BodyOf(box);
  body->SetUseGravity(false);
  body->SetDrag(1);
  body->SetAngularDrag(4);
  body->SetVelocity({0, 0, 10});
  body->SetAngularVelocity({0, 1, 0});
  engine_.Frame();
  // Drag divides the speed by 1 + drag * step: 10 / 1.02 = 9.804. Multiplying by 0.98 instead
  // would give 9.8, which this tolerance rejects. The spin follows the same rule with 1 + 4 * 0.02
  // = 1.08.
  EXPECT_NEAR(body->velocity().z, 10.0f / 1.02f, 1e-3f);
  EXPECT_NEAR(body->angularVelocity().y, 1.0f / 1.08f, 1e-3f);
  engine_.RunFrames(49);  // one second in all
  // Fifty divisions by 1.02 leave about 3.715 m/s. The small difference between the two drag
  // formulas has grown to about 0.07 by now, well outside the tolerance.
  EXPECT_NEAR(body->velocity().z, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-2f);
}

TEST_F(PhysicsTest, MaxAngularVelocityCapsSpin) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
  engine::Rigidbody* body = BodyOf(box);
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  body->SetMaxAngularVelocity(2.5f);
  // Asks for 500 rad/s, far above the cap of 2.5. The result is read after a step, so the test
  // does not settle whether AddTorque itself already clamps.
  body->AddTorque({0, 0, 500}, ForceMode::VelocityChange);
  engine_.Frame();
  EXPECT_NEAR(glm::length(body->angularVelocity()), 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, FrozenAxesStayFrozenUnderHits) {
  GameObject* car = Box("car", {0, 1, 0}, {2, 1.5f, 4.5f}, 600.0f);
  engine::Rigidbody* body = BodyOf(car);
  body->SetConstraints(RC::FreezePositionY | RC::FreezeRotationX | RC::FreezeRotationZ);
  // Pins the numeric value of the combined flags, so renumbering them fails here even if the
  // freezing still works.
  ASSERT_EQ(body->constraints(), 84u);
  // A heavy block thrown up and across into its corner, spinning.
  GameObject* block = Box("block", {-3, 0.2f, -3}, {1, 1, 1}, 2000.0f);
  BodyOf(block)->SetUseGravity(false);
  // The block starts at x = z = -3 and moves equally along both, so it meets the side of the car
  // roughly 1.5 m off its middle. That lever arm produces the turn about y checked below.
  BodyOf(block)->SetVelocity({15, 4, 15});
  BodyOf(block)->SetAngularVelocity({3, 2, 5});
  body->AddForce({0, 30, 0}, ForceMode::VelocityChange);  // frozen axes ignore pushes too
  engine_.RunFrames(60);
  const Vec3 euler = car->transform().eulerAngles();
  EXPECT_NEAR(car->transform().position().y, 1.0f, 1e-4f);
  // A tiny negative angle may be reported as 359.999 degrees. The remainder folds it to -0.001, so
  // it counts as close to zero.
  EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0.0f, 1e-3f);
  EXPECT_GT(glm::length(Vec3(car->transform().position().x, 0, car->transform().position().z)), 0.3f);  // it was hit
  EXPECT_GT(std::abs(std::remainder(euler.y, 360.0f)), 1.0f);  // and turned about the free axis

  body->SetConstraints(RC::None);  // wrecked: free again
  body->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  engine_.Frame();
  EXPECT_GT(car->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByContactsButPushes) {
  // The wall weighs 50 kg against a ball of 1000 kg at 20 m/s, so a dynamic wall would be carried
  // away. Its position is compared exactly because contacts must not move it at all.
  GameObject* wall = Box("wall", {0, 0, 5}, {4, 4, 1}, 50.0f);
  engine::Rigidbody* wallBody = BodyOf(wall);
  wallBody->SetKinematic(true);
  GameObject* ball = Box("ball", {0, 0, 0}, {1, 1, 1}, 1000.0f);
  BodyOf(ball)->SetUseGravity(false);
  BodyOf(ball)->SetVelocity({0, 0, 20});
  engine_.RunFrames(30);
  EXPECT_EQ(wall->transform().position(), Vec3(0, 0, 5));
  EXPECT_LT(BodyOf(ball)->velocity().z, 0.0f);  // bounced back

  // Moving the Transform moves the kinematic body: a ray finds it at the new place.
  wall->transform().SetPosition({10, 0, 5});
  engine::RaycastHit hit;
  EXPECT_TRUE(physics_.Raycast({10, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");

  // Gravity was never switched off for the wall. Ten frames are 0.2 s, which at 9.81 m/s² is a
  // fall of about 0.2 m.
  wallBody->SetKinematic(false);  // and back to dynamic: gravity takes it
  engine_.RunFrames(10);
  EXPECT_LT(wall->transform().position().y, -0.1f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
  engine::Rigidbody* body = BodyOf(box);
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 20});
  engine_.RunFrames(5);
  box->transform().SetPosition({0, 2, 100});
  engine_.Frame();
  // One step at 20 m/s after the jump gives 100 + 20 * 0.02 = 100.4. The jump itself must not be
  // turned into speed, and the step must start from the new place.
  EXPECT_NEAR(box->transform().position().z, 100.4f, 1e-3f);
  EXPECT_NEAR(box->transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().z, 20.0f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersBelowABodyFormOneCompound) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* root = engine::CreateObject("cart");
  root->transform().SetPosition({0, 2, 0});
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(10);
  // The feet are created after the body and carry no Rigidbody, so their colliders have to find
  // the one on the parent. Their equal boxes at x = -2 and 2 put the centre of mass at 0.
  for (float x : {-2.0f, 2.0f}) {
    GameObject* foot = engine::CreateObject("foot", &root->transform());
    foot->transform().SetLocalPosition({x, 0, 0});
    foot->AddComponent<engine::BoxCollider>();
  }
  engine_.RunFrames(100);
  ASSERT_EQ(body->colliders().size(), 2u);
  EXPECT_EQ(body->colliders()[0]->attachedRigidbody(), body);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);  // resting on both feet, level
  EXPECT_LT(engine::AngleBetween(root->transform().rotation(), engine::kIdentity), 1.0f);
  EXPECT_NEAR(body->worldCenterOfMass().x, 0.0f, 1e-3f);

  // Without the body its colliders stay in the world as static ones.
  engine::Destroy(body);
  engine_.Frame();
  engine::RaycastHit hit;
  // Straight down at x = 2 the ray meets the top of the right foot, near y = 1, before it can
  // reach the floor at 0.
  ASSERT_TRUE(physics_.Raycast({2, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().name(), "foot");
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhatCollidesAndFollowsLayerChanges) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20}, 0.0f, 18);
  GameObject* box = Box("box", {0, 1, 0}, {1, 1, 1}, 1.0f, 12);
  physics_.IgnoreLayerCollision(12, 18);
  // Asked with the layers swapped: the matrix is symmetric.
  EXPECT_TRUE(physics_.GetIgnoreLayerCollision(18, 12));
  engine_.RunFrames(50);
  EXPECT_LT(box->transform().position().y, -2.0f);  // fell through

  box->transform().SetPosition({0, 1, 0});
  // Moving the Transform keeps the velocity, so the speed gained in a second of falling has to be
  // cleared by hand.
  BodyOf(box)->SetVelocity({0, 0, 0});
  // The change is made on a live body and must take effect without rebuilding it: layer 0 is not
  // ignored against 18, so the box now lands.
  box->SetLayer(0);
  engine_.RunFrames(50);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

namespace {
// Sweeps its kinematic body forward with MovePosition every step.
class Sweeper : public engine::Component {
 public:
  // The owner needs a Rigidbody. Each step aims 10 * 0.02 = 0.2 m beyond the body's current
  // position, so 50 steps cover the 10 m the test expects.
  void FixedUpdate() override {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    body->MovePosition(body->position() + Vec3(0, 0, speed * 0.02f));
  }
  float speed = 10.0f;
};
}  // namespace

TEST_F(PhysicsTest, KinematicMovePositionSweepsAndPushesWhatIsInTheWay) {
  GameObject* paddle = Box("paddle", {0, 0, 0}, {3, 3, 0.5f}, 100.0f);
  BodyOf(paddle)->SetKinematic(true);
  paddle->AddComponent<Sweeper>();
  GameObject* box = Box("box", {0, 0, 3}, {1, 1, 1}, 1.0f);
  // With gravity the box would drop out of the paddle's path before being reached.
  BodyOf(box)->SetUseGravity(false);
  engine_.RunFrames(50);  // 10 m of sweep
  EXPECT_NEAR(paddle->transform().position().z, 10.0f, 1e-3f);
  EXPECT_GT(box->transform().position().z, paddle->transform().position().z);  // pushed ahead, not passed
  // Being pushed must bring the box close to the paddle's 10 m/s. A paddle that merely jumped from
  // place to place would not have to pass on that speed.
  EXPECT_GT(BodyOf(box)->velocity().z, 9.0f);
}
