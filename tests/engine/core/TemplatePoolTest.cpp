/*
 * Checks that a pool reuses a switched-off object before it makes another, and forgets objects
 * destroyed with their scene. Callers give an object back simply by deactivating it; the next Take
 * moves it, turns it and activates it.
 */
#include <gtest/gtest.h>

#include "CoreTestScene.h"
#include "engine/core/Template.h"
#include "engine/core/TemplatePool.h"

namespace {

class TemplatePoolTest : public CoreTest {
 protected:
  // The function refers to the fixture's log and runs later, when Take needs a new object.
  engine::Template recipe{"Drop", [this](engine::GameObject& root) { root.AddComponent<Recorder>(&log, "drop"); }};
  engine::TemplatePool pool{4};
};

TEST_F(TemplatePoolTest, ASwitchedOffObjectIsPlacedAnewAndWakesAgainBeforeAnotherIsMade) {
  engine::GameObject* first = pool.Take(recipe, {1, 0, 0}, engine::kIdentity);
  engine::GameObject* second = pool.Take(recipe, {2, 0, 0}, engine::kIdentity);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second) << "both are in use";
  first->SetActive(false);
  log.clear();
  const engine::Quat turned = engine::EulerDegrees(0.0f, 90.0f, 0.0f);
  EXPECT_EQ(pool.Take(recipe, {5, 0, 7}, turned), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().position(), engine::Vec3(5, 0, 7));
  EXPECT_NEAR(engine::ToEulerDegrees(first->transform().rotation()).y, 90.0f, 1e-3f);
  // No second Awake: the object woke when it was first made and is merely enabled again.
  EXPECT_EQ(log, (std::vector<std::string>{"drop:OnEnable"})) << "it wakes as a fresh copy would";
  EXPECT_EQ(pool.made(), 2u);
  EXPECT_NE(pool.Take(recipe, {3, 0, 0}, engine::kIdentity), first);
  EXPECT_EQ(pool.made(), 3u);
}

TEST_F(TemplatePoolTest, ObjectsGoneWithTheirSceneAreForgotten) {
  pool.Take(recipe, {1, 0, 0}, engine::kIdentity);
  pool.Take(recipe, {2, 0, 0}, engine::kIdentity);
  engine_.scenes().LoadSceneNow("other");
  ASSERT_NE(pool.Take(recipe, {0, 0, 0}, engine::kIdentity), nullptr);
  // One, not three: the two objects lost with the scene no longer count.
  EXPECT_EQ(pool.made(), 1u);
}

}  // namespace
