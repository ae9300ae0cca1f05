/*
 * Checks the mirror camera that keeps 20 m ahead of the player car and looks back at it. One test
 * builds its own rig and hands it the car through OnPlayerSpawned; the other uses the mirror that
 * the play scene already holds. SetUp starts the stage before either body runs, so both have a
 * spawned car to follow.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "game/core/Strada_PostureStatus.h"
#include "game/support/PlaySession.h"

namespace {

class PostureStatusTest : public PlaySessionTest {
 protected:
  void SetUp() override { StartStage(); }
  // A rig of its own, with the camera one level below the component.
  void AddRig() {
    engine::GameObject* rig = engine::CreateObject("PostureCamera");
    engine::GameObject* lens = engine::CreateObject("Lens", &rig->transform());
    lens->transform().SetPosition({0.0f, 50.0f, -50.0f});
    camera = lens->AddComponent<engine::Camera>();
    posture = rig->AddComponent<Strada_PostureStatus>();
  }
  engine::Vec3 CameraPosition() const { return camera->transform().position(); }
  engine::Camera* camera = nullptr;
  Strada_PostureStatus* posture = nullptr;
};

TEST_F(PostureStatusTest, WaitsForTheSpawnedCarThenKeepsAFixedWorldOffset) {
  AddRig();
  RunFrames(3);
  // Nothing assigned the camera: the component found it on its child object.
  EXPECT_EQ(posture->cam.get(), camera);
  // Flipping the picture reverses the winding of the triangles, so without inverted culling the
  // front faces would be dropped and the back faces drawn.
  EXPECT_TRUE(camera->flipHorizontal && camera->invertCulling) << "a mirror, culled inside out to match";
  EXPECT_EQ(CameraPosition(), engine::Vec3(0.0f, 50.0f, -50.0f)) << "no car delivered yet";

  Strada_PlayerHandler* car = player();
  ASSERT_NE(car, nullptr);
  // The rig was added after the stage had spawned its car, so the event is sent again by hand.
  Strada_PlayerHandler::OnPlayerSpawned.Invoke(car);
  RunFrames(2);
  const engine::Vec3 offset = CameraPosition() - car->transform().position();
  EXPECT_NEAR(offset.y, 1.5f, 0.05f);
  EXPECT_NEAR(offset.z, 20.0f, 0.8f) << "20 m ahead along the road (the car moved on after the frame's update)";
  EXPECT_LT(engine::AngleBetween(camera->transform().rotation(), engine::EulerDegrees(3.0f, 180.0f, 0.0f)), 0.01f);

  // Turned sideways, the car keeps the camera ahead along world z, not along its heading.
  car->transform().SetRotation(engine::EulerDegrees(0.0f, 90.0f, 0.0f));
  RunFrames(1);
  const engine::Vec3 turned = CameraPosition() - car->transform().position();
  // After a 90 degree turn, an offset along the heading would put the 20 m on x and leave z near
  // 0; these two checks rule that out.
  EXPECT_NEAR(turned.x, 0.0f, 0.8f);
  EXPECT_GT(turned.z, 19.0f);
  EXPECT_LT(engine::AngleBetween(camera->transform().rotation(), engine::EulerDegrees(3.0f, 180.0f, 0.0f)), 0.01f);
}

// The play scene's own mirror: it follows the car the scene spawns and stays a corner picture
// that leaves the main view and the listener alone.
TEST_F(PostureStatusTest, ThePlaySceneMirrorFollowsTheCarInACornerWithoutTakingTheMainView) {
  engine::GameObject* object = engine::FindObject("Posture Camera");
  ASSERT_NE(object, nullptr);
  auto* mirror = object->GetComponent<engine::Camera>();
  ASSERT_NE(mirror, nullptr);
  RunFrames(3);
  EXPECT_TRUE(mirror->partialViewport());
  // The product is the area of the viewport, so 0.3 by 0.3 passes with 0.09.
  EXPECT_LE(mirror->viewportSize.x * mirror->viewportSize.y, 0.1f) << "a small corner picture";
  EXPECT_TRUE(mirror->flipHorizontal && mirror->invertCulling);
  EXPECT_FALSE(object->CompareTag("MainCamera"));
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(engine::Camera::main(), mirror);
  EXPECT_EQ(object->GetComponentInChildren<engine::AudioListener>(true), nullptr);

  Strada_PlayerHandler* car = player();
  ASSERT_NE(car, nullptr);
  // No event is sent by hand here, so the link must come from the scene's own spawn. The car
  // covers more than 30 m in this time, and a mirror standing still would miss the offset by far.
  RunGameSeconds(2.0f);
  const engine::Vec3 offset = mirror->transform().position() - car->transform().position();
  EXPECT_NEAR(offset.x, 0.0f, 0.2f);
  EXPECT_NEAR(offset.y, 1.5f, 0.05f);
  EXPECT_NEAR(offset.z, 20.0f, 1.0f);
}

}  // namespace
