/*
 * Checks how a Camera projects world points to pixels and which camera counts as the main one.
 * Cameras are added 10 units in front of the z = 0 plane, and points on that plane are projected
 * to a 1280 by 720 screen, so expected pixels can be worked out by hand.
 */
#include <cmath>

#include "RenderTestScene.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

const Vec2 kScreen{1280.0f, 720.0f};

class CameraTest : public RenderTest {
 protected:
  Camera& AddCamera(const char* name) {
    GameObject* object = CreateObject(name);
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    return *object->AddComponent<Camera>();
  }
  // Twice the signed screen area of a triangle: its sign is its winding on screen.
  static float ScreenWinding(const Camera& camera, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Building a Vec2 from the projected point drops its depth, leaving pixels.
    const Vec2 pa(camera.WorldToScreenPoint(a, kScreen)), pb(camera.WorldToScreenPoint(b, kScreen)),
        pc(camera.WorldToScreenPoint(c, kScreen));
    const Vec2 ab = pb - pa, ac = pc - pa;
    return ab.x * ac.y - ab.y * ac.x;
  }
};

TEST_F(CameraTest, AFlippedCameraMirrorsLeftAndRightAndReversesWinding) {
  Camera& camera = AddCamera("Mirror");
  const Vec3 right(2.0f, 1.0f, 0.0f);
  const Vec3 plain = camera.WorldToScreenPoint(right, kScreen);
  camera.flipHorizontal = true;
  const Vec3 mirrored = camera.WorldToScreenPoint(right, kScreen);
  EXPECT_GT(plain.x, kScreen.x * 0.5f);
  EXPECT_NEAR(mirrored.x, kScreen.x - plain.x, 1e-3f) << "mirrored about the picture's centre";
  EXPECT_NEAR(mirrored.y, plain.y, 1e-3f);
  EXPECT_NEAR(mirrored.z, plain.z, 1e-4f);

  // What faces the camera now winds the other way round, which is why culling must invert.
  const Vec3 a(-1, 0, 0), b(0, 1, 0), c(1, 0, 0);
  camera.flipHorizontal = false;
  const float before = ScreenWinding(camera, a, b, c);
  camera.flipHorizontal = true;
  // Opposite signs make the product negative, so the test need not know which winding is positive.
  EXPECT_LT(before * ScreenWinding(camera, a, b, c), 0.0f);
}

TEST_F(CameraTest, APartialViewportMapsTheViewIntoItsRectangleAtItsOwnAspect) {
  Camera& camera = AddCamera("Picture");
  camera.viewportOrigin = {0.25f, 0.5f};
  camera.viewportSize = {0.5f, 0.25f};
  EXPECT_TRUE(camera.partialViewport());
  // The rectangle starts at pixel (320, 360) and measures 640 by 180, so its centre is (640, 450)
  // and its top edge is at 540. The aspect comes from these sizes, not from the whole screen.
  EXPECT_FLOAT_EQ(camera.Aspect(kScreen), (640.0f / 180.0f));
  const Vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}, kScreen);
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f + 90.0f, 1e-3f);
  // The top edge of the view at the picture's field of view lands on the rectangle's top.
  const float halfHeight = 10.0f * std::tan(glm::radians(camera.fieldOfView * 0.5f));
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, halfHeight, 0.0f}, kScreen).y, 540.0f, 0.05f);

  GameObject* copy = Instantiate(camera.gameObject(), Vec3(0.0f), kIdentity);
  const Camera* copied = copy->GetComponent<Camera>();
  EXPECT_EQ(copied->viewportOrigin, camera.viewportOrigin);
  EXPECT_EQ(copied->viewportSize, camera.viewportSize);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstFullScreenOneNeverAPicture) {
  Camera& picture = AddCamera("Picture");
  // Shrinking the viewport is enough to rule this camera out, although it was added first.
  picture.viewportSize = {0.25f, 0.25f};
  EXPECT_EQ(Camera::main(), nullptr) << "a picture alone is no main view";
  Camera& full = AddCamera("Full");
  EXPECT_EQ(Camera::main(), &full);
  Camera& tagged = AddCamera("Tagged");
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  // A disabled camera loses its claim despite the tag, and the full-screen one takes over again.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &full);
}

}  // namespace
