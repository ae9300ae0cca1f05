/*
 * Checks the engine's small helpers: random numbers, events, JSON assets and rotation maths. The
 * tests are independent and need no running engine; random generators get fixed seeds, so a
 * failure repeats. Asset files are written to a temporary folder first and then read back through
 * Resources.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>

#include "CoreTestScene.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "support/TempDir.h"

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  EXPECT_EQ(engine::Random::UnitFromBits(0u), 0.0f);
  // The largest 32-bit value maps to exactly 1, so the float range is closed at both ends, unlike
  // the integer range tested below.
  EXPECT_EQ(engine::Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  engine::Random rng(42);
  EXPECT_EQ(rng.Range(3.5f, 3.5f), 3.5f);
  for (int i = 0; i < 10000; ++i) {
    const float v = rng.Range(-0.5f, 0.5f);
    ASSERT_GE(v, -0.5f);
    ASSERT_LE(v, 0.5f);
  }
}

TEST(RandomTest, IntegerRangeNeverReturnsTheUpperBound) {
  engine::Random rng(7);
  // With 2000 draws over four values, a value that never turns up points to a wrong range and not
  // to chance.
  bool seen[4] = {};
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
  // Equal bounds leave nothing to choose from and return the lower one, although the upper bound
  // is otherwise excluded.
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(-3, -2), -3);
}

TEST(RandomTest, SameSeedSameDrawsAndUnitVectors) {
  engine::Random a(99);
  engine::Random b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
  for (int i = 0; i < 100; ++i) {
    EXPECT_NEAR(glm::length(a.OnUnitSphere()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(a.Rotation()), 1.0f, 1e-5f);
  }
}

TEST(EventTest, HandlersMayUnsubscribeWhileRaised) {
  engine::Event<int> event;
  std::vector<int> calls;
  // Declared ahead of the first handler, which captures it by reference and reads it when the
  // event is raised, after the real id has been stored.
  engine::SubscriptionId second = 0;
  event.Subscribe([&](int v) {
    calls.push_back(v);
    event.Unsubscribe(second);
    event.Subscribe([&](int w) { calls.push_back(100 + w); });
  });
  second = event.Subscribe([&](int v) { calls.push_back(-v); });
  event.Invoke(1);
  // The second handler is removed before its turn, so -1 is missing; the newly added one would
  // have pushed 101.
  EXPECT_EQ(calls, (std::vector<int>{1})) << "removed handlers are skipped, added ones wait";
  calls.clear();
  event.Invoke(2);
  // The handler added in the first round now runs and gives 102. This round removes an id that is
  // already gone, which does no harm, and adds another handler that has to wait in turn.
  EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(AssetTest, MalformedAssetsNameFileAndField) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Strada_Assets");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir.path() / "Strada_Assets" / "Tuning.json") << R"({"speed": "fast", "nested": {"n": 1}})";
  std::ofstream(dir.path() / "Strada_Assets" / "Broken.json") << "{ not json";
  engine::Resources resources(dir.path());
  const engine::JsonAsset tuning = resources.Load("Strada_Assets/Tuning");
  try {
    // The wrong type is noticed when the field is read, not by Load, which only needs valid JSON.
    tuning.Float("speed");
    FAIL() << "a text where a number belongs must fail";
  } catch (const engine::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Tuning.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("'speed'"), std::string::npos);
  }
  EXPECT_EQ(tuning.Child("nested").Int("n"), 1);
  EXPECT_THROW(tuning.Child("nested").Int("missing"), engine::AssetError);
  // A fallback argument turns a missing field from an error into that value.
  EXPECT_EQ(tuning.Child("nested").Int("missing", 4), 4);
  EXPECT_THROW(resources.Load("Strada_Assets/Broken"), engine::AssetError);
  EXPECT_THROW(resources.Load("Strada_Assets/Absent"), engine::AssetError);
}

TEST(MathTest, EulerAnglesRoundTripInZxyOrder) {
  const engine::Vec3 cases[] = {{0, 90, 0}, {30, 45, 10}, {0, 0, 270}, {350, 180, 5}};
  for (const auto& e : cases) {
    const engine::Quat q = engine::EulerDegrees(e);
    // Compares rotations and not angles, because different angle triples can describe the same
    // rotation, such as 350 and -10 degrees.
    const engine::Quat back = engine::EulerDegrees(engine::ToEulerDegrees(q));
    EXPECT_LT(engine::AngleBetween(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  const engine::Vec3 turnedRight = engine::EulerDegrees(0, 90, 0) * engine::axis::forward;
  EXPECT_NEAR(turnedRight.x, 1.0f, 1e-5f) << "a positive yaw turns forward towards +x";
  // Halves go to the nearest even number, so 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(engine::RoundToInt(2.5f), 2);
  EXPECT_EQ(engine::RoundToInt(3.5f), 4);
}

// A wreck thrown backwards steers its velocity toward the opposite direction: the blend must
// turn through a great circle and keep its interpolated length, not divide by sin(180°).
TEST(MathTest, SlerpBetweenOppositeDirectionsStaysFinite) {
  const engine::Vec3 cases[] = {{0, 0, -500}, {0, -3, 0}, {7, 0, 0}};
  for (const engine::Vec3& from : cases) {
    const engine::Vec3 to = -from * 0.5f;
    const engine::Vec3 mid = engine::Slerp(from, to, 0.5f);
    EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.y) && std::isfinite(mid.z));
    // Halfway between full and half length is 0.75: from length 500, mid has 375. Tolerances scale
    // with the input because the cases range from 3 to 500.
    EXPECT_NEAR(glm::length(mid), 0.75f * glm::length(from), 1e-3f * glm::length(from));
    EXPECT_NEAR(glm::dot(mid, from), 0.0f, 1e-2f * glm::dot(from, from)) << "halfway round is at right angles";
    const engine::Vec3 end = engine::Slerp(from, to, 1.0f);
    EXPECT_LT(glm::length(end - to), 1e-3f * glm::length(from));
  }
}
