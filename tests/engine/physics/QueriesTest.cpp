/*
 * Checks ray, sphere and box queries made through the static Physics functions against boxes
 * placed by hand, so the expected distances and counts can be worked out on paper. The tests
 * differ in what narrows the result: a layer mask, the rule for triggers, the maximum distance or
 * the shape of the region. No test here runs a frame, so queries must see objects just created or
 * moved without waiting for a step. One test has no physics world at all and expects empty
 * answers.
 */
#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

using engine::Collider;
using engine::GameObject;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vec3;

// The boxes are 1 m deep, so their near faces lie at z 4.5, 9.5 and 14.5, the distances expected
// below.
class RaycastTest : public PhysicsTest {
 protected:
  RaycastTest() {
    // Along +z from the origin: a trigger on layer 2, a box on layer 8, a box on layer 3.
    Box("trigger", {0, 0, 5}, {2, 2, 1}, 0.0f, 2)->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    Box("traffic", {0, 0, 10}, {2, 2, 1}, 600.0f, 8);
    Box("barrier", {0, 0, 15}, {2, 2, 1}, 0.0f, 3);
    // The box got a Rigidbody from its mass; kinematic means that gravity and contacts do not move
    // it.
    BodyOf(FindNamed("traffic"))->SetKinematic(true);
  }
  static GameObject* FindNamed(const char* name) { return engine::FindObject(name); }
};

TEST_F(RaycastTest, MaskAndTriggerRuleChooseTheFirstHit) {
  // Bit n of the mask admits layer n, and a collider must pass both mask and trigger rule. With
  // layers 2 and 3 admitted but triggers ignored, the trigger at 4.5 is passed over and the
  // barrier at 14.5 is the hit.
  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  } cases[] = {
      {engine::kAllLayers, QueryTriggers::Collide, "trigger", 4.5f},
      {engine::kAllLayers, QueryTriggers::Ignore, "traffic", 9.5f},
      {1u << 8, QueryTriggers::Collide, "traffic", 9.5f},
      {1u << 3, QueryTriggers::Collide, "barrier", 14.5f},
      {(1u << 3) | (1u << 2), QueryTriggers::Ignore, "barrier", 14.5f},
      {1u << 2, QueryTriggers::Ignore, nullptr, 0},
      {1u << 9, QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask);
    RaycastHit hit;
    const bool found = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    // The hit is read only after a find; a miss has nothing to compare.
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(RaycastTest, StopsAtMaxDistanceAndSkipsWhatItStartsIn) {
  RaycastHit hit;
  // The traffic box's near face is at 9.5, so 9.4 falls just short and 9.6 just reaches it.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.4f, 1u << 8));
  EXPECT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 9.6f, 1u << 8));  // direction is normalised
  EXPECT_EQ(hit.rigidbody, BodyOf(FindNamed("traffic")));
  // From inside the traffic box the ray goes on to the barrier.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit, 50, engine::kAllLayers, QueryTriggers::Ignore));
  // The start is the centre of the traffic box, and the box around the start does not count as a
  // hit.
  EXPECT_EQ(hit.collider->gameObject().name(), "barrier");
}

TEST_F(PhysicsTest, RayJudgesEachColliderOfABodyByItsOwnLayer) {
  GameObject* car = engine::CreateObject("car");
  car->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  GameObject* front = engine::CreateObject("front", &car->transform());
  front->transform().SetLocalPosition({0, 0, 2});
  front->AddComponent<engine::BoxCollider>();
  front->SetLayer(8);
  GameObject* back = engine::CreateObject("back", &car->transform());
  back->transform().SetLocalPosition({0, 0, -2});
  back->AddComponent<engine::BoxCollider>();
  back->SetLayer(9);
  RaycastHit hit;
  // The front box's near face at z 2.5 comes first, but layer 8 is not in the mask. The ray goes
  // on to the back box's face at -1.5, and 10 + 1.5 = 11.5.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit, 20, 1u << 9));
  EXPECT_EQ(hit.collider->gameObject().name(), "back");
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 20, 1u << 8));
  EXPECT_EQ(hit.collider->gameObject().name(), "front");
}

// The names of what a query found, sorted.
static std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
  std::vector<std::string> names;
  for (const Collider* c : found) names.push_back(c->gameObject().name());
  // Sorting lets the tests compare sets of names without relying on the order in which a query
  // finds things.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(PhysicsTest, SphereOverlapReturnsExactlyTheCollidersItTouches) {
  // Unit cubes around a sphere of radius 3 at the origin; near faces 2.99 or 3.01 away.
  Box("in_x", {3.49f, 0, 0}, {1, 1, 1}, 0.0f, 8);
  Box("out_x", {-3.51f, 0, 0}, {1, 1, 1}, 0.0f, 8);
  Box("in_z", {0, 0, 3.49f}, {1, 1, 1}, 600.0f, 12);
  // The near edge is at 2.63 - 0.5 = 2.13 on both axes, and 2.13 times the root of 2 is about
  // 3.01. A test against the sphere's bounding box alone would wrongly count it.
  Box("out_corner", {2.63f, 0, 2.63f}, {1, 1, 1}, 0.0f, 8);  // nearest edge 3.01 away: inside the bounds only
  Box("in_trigger", {0, 3.4f, 0}, {1, 1, 1}, 0.0f, 8)->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  Box("in_other_layer", {0, -3.4f, 0}, {1, 1, 1}, 0.0f, 0);
  std::vector<Collider*> found;
  const uint32_t traffic = (1u << 8) | (1u << 12);
  // The list is reused from call to call, and the names checked after each one show that earlier
  // finds do not pile up.
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 3, found, traffic), 3);
  EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"in_trigger", "in_x", "in_z"}));
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 3, found, traffic, QueryTriggers::Ignore), 2);
  EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"in_x", "in_z"}));
  // The defaults admit every layer and triggers too, which adds the cube on layer 0.
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 3, found), 4);
  EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"in_other_layer", "in_trigger", "in_x", "in_z"}));
  // A collider moved this frame is found where it is now.
  engine::FindObject("out_x")->transform().SetPosition({-3.4f, 0, 0});
  // The moved cube's near face is now 2.9 away, so it joins in_x; in_z is on layer 12 and left
  // out.
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 3, found, 1u << 8, QueryTriggers::Ignore), 2);
}

// A long, low stretch of road: what lies in it by its bounds, on the layers asked for, moved or
// not, is found; what lies beside or above it is not.
TEST_F(PhysicsTest, BoxOverlapFindsWhatLiesInTheRegionByItsBounds) {
  Box("on_road_far", {0, 0, 80}, {1, 1, 1}, 0.0f, 8);
  Box("on_road_body", {2, 0, 10}, {2, 1, 4}, 600.0f, 12);
  Box("edge_touching", {6.5f, 0, 40}, {1, 1, 1}, 0.0f, 8);  // its face on the region's side
  Box("beside_road", {8, 0, 40}, {1, 1, 1}, 0.0f, 8);
  Box("above_road", {0, 9, 40}, {1, 1, 1}, 0.0f, 8);
  Box("behind", {0, 0, -20}, {1, 1, 1}, 0.0f, 8);
  Box("other_layer", {0, 0, 30}, {1, 1, 1}, 0.0f, 0);
  Box("trigger", {-3, 0, 50}, {1, 1, 1}, 0.0f, 8)->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  // Centre and half sizes: the region spans x -6 to 6, y -4 to 4 and z -5 to 95. The cube at x 6.5
  // has its face exactly on 6, and touching counts.
  const engine::Bounds road{{0, 0, 45}, {6, 4, 50}};
  std::vector<Collider*> found;
  const uint32_t traffic = (1u << 8) | (1u << 12);
  // Both ends of the road, the touching cube and the trigger; the cube on layer 0 is masked out.
  EXPECT_EQ(engine::Physics::OverlapBox(road, found, traffic), 4);
  EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"edge_touching", "on_road_body", "on_road_far", "trigger"}));
  EXPECT_EQ(engine::Physics::OverlapBox(road, found, traffic, QueryTriggers::Ignore), 3);
  EXPECT_EQ(engine::Physics::OverlapBox(road, found), 5) << "every layer";
  engine::FindObject("beside_road")->transform().SetPosition({5, 0, 40});
  // The far cube, the touching one and the one just moved in; the body is on layer 12 and the
  // trigger is ignored.
  EXPECT_EQ(engine::Physics::OverlapBox(road, found, 1u << 8, QueryTriggers::Ignore), 3) << "found where it is now";
  // A half size of -1 puts the minimum x at 1 and the maximum at -1.
  EXPECT_EQ(engine::Physics::OverlapBox({{0, 0, 0}, {-1, 1, 1}}, found), 0) << "an inside-out box holds nothing";
}

TEST(PhysicsWithoutWorld, QueriesFindNothing) {
  engine::Engine engine;
  RaycastHit hit;
  // Starts with a stale entry, to show that a query empties the list even when there is no world
  // to search.
  std::vector<Collider*> found{nullptr};
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1, found), 0);
  EXPECT_TRUE(found.empty());
  // The sphere query emptied the list, so the box query needs a stale entry of its own.
  found.push_back(nullptr);
  EXPECT_EQ(engine::Physics::OverlapBox({{0, 0, 0}, {1, 1, 1}}, found), 0);
  EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsTest, LayerNamesAreConfiguration) {
  // -1 means no layer has that name, since 0 is a real layer.
  EXPECT_EQ(engine::Physics::NameToLayer("TrafficCarVolume"), -1);
  engine::Physics::SetLayerName(19, "TrafficCarVolume");
  EXPECT_EQ(engine::Physics::NameToLayer("TrafficCarVolume"), 19);
  // The name set through the static function is read back from the world itself, so both share one
  // table.
  EXPECT_EQ(physics_.LayerToName(19), "TrafficCarVolume");
  EXPECT_EQ(engine::Physics::NameToLayer(""), -1);  // unnamed layers are not found by ""
}
