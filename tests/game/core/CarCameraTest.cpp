/*
 * Follows the chase camera through a played stage: the opening slide, the switch between chase and
 * hood views, the fallback when a car has no hood anchor, and shaking. The fixture starts a stage
 * and finds its camera; tests then advance time and compare the camera with the car's anchors.
 * Most of them first let 2 s pass, so that the opening shot is over.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/vehicle/HoodCameraAnchor.h"
#include "game/core/Strada_CarCamera.h"
#include "game/core/Strada_OptionsHandler.h"
#include "game/support/PlaySession.h"

namespace {

class CarCameraTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    StartStage();
    camera = engine::FindObjectOfType<Strada_CarCamera>();
    ASSERT_NE(camera, nullptr);
  }
  engine::Vec3 cameraPosition() const { return camera->transform().position(); }
  Strada_CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, OpensWithASlowSlideThenFollowsInTheChaseView) {
  const float z0 = cameraPosition().z;
  RunGameSeconds(1.0f);
  EXPECT_NEAR(cameraPosition().z - z0, 3.0f, 0.2f) << "3 m/s along the road";
  RunGameSeconds(1.0f);
  EXPECT_EQ(camera->cameraMode, CameraMode::TPS);
  // The chase view takes its x from the car itself but its height and distance from the anchor,
  // hence the two sources.
  const engine::Vec3 anchor = camera->tpsCam->transform().position();
  EXPECT_NEAR(cameraPosition().x, camera->playerCar->transform().position().x, 1e-3f);
  EXPECT_NEAR(cameraPosition().y, anchor.y, 1e-3f);
  EXPECT_NEAR(cameraPosition().z, anchor.z, 1e-3f);
  EXPECT_NEAR(camera->targetFieldOfView, camera->tpsFOV, 1e-6f);
}

// The rear-view mirrors ("Mirrors", a mirrored camera looking back) show in the hood view only.
TEST_F(CarCameraTest, ThePauseMenuButtonTogglesBetweenChaseAndHoodViewsWithTheMirrorsInTheHoodOnly) {
  ASSERT_NE(camera->mirrors.get(), nullptr);
  EXPECT_FALSE(camera->mirrors->activeSelf()) << "hidden from the spawn on, the opening shot included";
  RunGameSeconds(2.0f);
  EXPECT_FALSE(camera->mirrors->activeSelf());
  auto* options = engine::FindObjectOfType<Strada_OptionsHandler>();
  ASSERT_NE(options, nullptr);
  options->ChangeCamera();
  // The switch shows in the camera's position and mode once frames have run, not within the call.
  RunFrames(2);
  EXPECT_EQ(camera->cameraMode, CameraMode::FPS);
  const engine::Vec3 hood = camera->hoodCam->transform().position();
  EXPECT_LT(glm::length(cameraPosition() - hood), 1e-3f);
  EXPECT_NEAR(camera->targetFieldOfView, camera->fpsFOV, 1e-6f);
  EXPECT_TRUE(camera->mirrors->activeSelf());
  const auto* rearView = camera->mirrors->GetComponentInChildren<engine::Camera>();
  ASSERT_NE(rearView, nullptr);
  // A dot product below -0.99 means the two directions are within about 8 degrees of exactly
  // opposite.
  EXPECT_LT(glm::dot(rearView->transform().forward(), camera->transform().forward()), -0.99f) << "looks back";
  options->ChangeCamera();
  RunFrames(2);
  EXPECT_EQ(camera->cameraMode, CameraMode::TPS);
  EXPECT_FALSE(camera->mirrors->activeSelf());
}

TEST_F(CarCameraTest, ACarWithoutAHoodAnchorFallsBackToTheChaseView) {
  RunGameSeconds(2.0f);
  // The frame after Destroy lets the anchor go before the camera collects the car's anchors again.
  engine::Destroy(camera->hoodCam->GetComponent<engine::HoodCameraAnchor>());
  RunFrames(1);
  camera->OnPlayerSpawned(player());  // takes the car's anchors again
  camera->ChangeCamera();
  RunFrames(3);
  EXPECT_EQ(camera->cameraSwitchCount, 0);
  EXPECT_EQ(camera->cameraMode, CameraMode::TPS);
}

TEST_F(CarCameraTest, ARequestedShakeJittersTheChaseViewForItsDuration) {
  RunGameSeconds(2.0f);
  camera->Shake(0.6f);
  EXPECT_TRUE(camera->isShaking());
  // The speed shake moves the target after the camera is placed; it is tiny beside the jitter.
  const auto offTarget = [this] {
    // Subtracts the most the speed shake can add, so what remains is the requested jitter. The
    // result may be slightly negative when there is none.
    return glm::length(cameraPosition() - camera->targetPosition) - camera->speed * camera->maxShakeAmount;
  };
  float largest = 0.0f;
  for (int i = 0; i < 20; ++i) {
    RunFrames(1);
    EXPECT_LE(offTarget(), camera->shortShake + 1e-4f);
    // Keeps the largest offset, since a random jitter may be close to zero in a single frame.
    largest = std::max(largest, offTarget());
  }
  EXPECT_GT(largest, 0.01f);
  RunGameSeconds(0.6f);
  EXPECT_FALSE(camera->isShaking());
  // One more frame places the camera without jitter before the distance is measured.
  RunFrames(1);
  EXPECT_LT(offTarget(), 1e-4f);
}

}  // namespace
