/*
 * Plays keyframe clips on a camera object and checks the values they write after a known number of
 * frames. The fixture puts a Camera and an Animation on one object and registers its clips; the
 * tests start them with Play, advance the engine by 0.1 s per frame and read the camera, its
 * transform or a custom setter's output. The last test samples a curve directly, without a scene.
 */
#include "RenderTestScene.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class CameraClips : public RenderTest {
 protected:
  CameraClips() {
    GameObject* object = CreateObject("Camera");
    camera = object->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    animation = object->AddComponent<Animation>();
    animation->AddClip({"BoostOn", {{AnimatedProperty::FieldOfView, {{0.0f, 55.0f}, {0.4f, 75.0f}}}}});
    animation->AddClip({"BoostOff", {{AnimatedProperty::FieldOfView, {{0.0f, 75.0f}, {0.2f, 55.0f}}}}});
    // The trailing true makes this clip loop. Its longest curve lasts 0.4 s, which is the period
    // it wraps at.
    animation->AddClip({"Bob",
                        {{AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 0.0f}}},
                         {AnimatedProperty::LocalEulerZ, {{0.0f, 0.0f}, {0.4f, 8.0f}}}},
                        true});
  }
  Camera* camera;
  Animation* animation;
};

TEST_F(CameraClips, BoostOnKicksTheFieldOfViewAndHoldsItsEnd) {
  ASSERT_TRUE(animation->Play("BoostOn"));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
  engine_.Frame();  // 0.1 s
  // The curve climbs 20 degrees in 0.4 s, so 0.1 s adds 5 and 0.3 s adds 15.
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
  engine_.RunFrames(2);  // 0.3 s
  EXPECT_NEAR(camera->fieldOfView, 70.0f, 1e-3f);
  EXPECT_TRUE(animation->IsPlaying("BoostOn"));
  engine_.RunFrames(3);  // past the end
  EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(CameraClips, PlayingAnotherClipRestartsFromItsBeginning) {
  animation->Play("BoostOn");
  engine_.Frame();
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
  engine_.Frame();
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f) << "a stopped clip leaves the value where it was";
  ASSERT_TRUE(animation->Play("BoostOff"));
  // Play applies the first key at once, before any frame, so the view jumps from 60 to 75 with no
  // blending.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
  engine_.RunFrames(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
}

TEST_F(CameraClips, UnknownClipIsRefusedAndChangesNothing) {
  EXPECT_FALSE(animation->Play("NoSuchClip"));
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
}

TEST_F(CameraClips, LoopingClipWrapsAndDrivesTheTransform) {
  animation->Play("Bob");
  engine_.RunFrames(2);  // 0.2 s: top of the bob
  EXPECT_NEAR(camera->transform().localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(camera->transform().localEulerAngles().z, 4.0f, 1e-3f);
  engine_.RunFrames(3);  // 0.5 s wraps to 0.1 s
  // At 0.1 s the bob is halfway up its first 0.2 s, hence 0.5.
  EXPECT_NEAR(camera->transform().localPosition().y, 0.5f, 1e-4f);
  EXPECT_TRUE(animation->IsPlaying("Bob"));
}

TEST_F(CameraClips, CustomCurvesDriveAnyValueThroughTheirSetter) {
  float seen = -1.0f;
  GameObject* owner = nullptr;
  // The setter refers to locals of this test, so the clip must not be played on after the test
  // body ends.
  animation->AddClip({"Slide", {{AnimatedProperty::Custom, {{0.0f, 0.0f}, {0.2f, 500.0f}},
                                 [&](GameObject& object, float v) { owner = &object; seen = v; }}}});
  animation->Play("Slide");
  engine_.Frame();
  EXPECT_NEAR(seen, 250.0f, 1e-3f);
  EXPECT_EQ(owner, &animation->gameObject());
}

TEST(AnimationCurve, SamplesLinearlyAndHoldsBothEnds) {
  // Two keys share time 2, which makes a step from 20 to 30. At 3 the curve is halfway between 30
  // and 40.
  const AnimationCurve curve{AnimatedProperty::FieldOfView, {{1.0f, 10.0f}, {2.0f, 20.0f}, {2.0f, 30.0f}, {4.0f, 40.0f}}};
  EXPECT_FLOAT_EQ(curve.Sample(0.0f), 10.0f);
  EXPECT_FLOAT_EQ(curve.Sample(1.5f), 15.0f);
  EXPECT_FLOAT_EQ(curve.Sample(3.0f), 35.0f) << "after a step the later key of the same time counts";
  EXPECT_FLOAT_EQ(curve.Sample(9.0f), 40.0f);
  // A curve without keys yields 0.
  EXPECT_FLOAT_EQ(AnimationCurve{}.Sample(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
