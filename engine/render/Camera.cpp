/*
 * Picks the main camera from the live list of enabled ones and turns a camera's transform and lens
 * values into matrices and screen points. WorldToScreenPoint chains view, projection and viewport,
 * taking its aspect from the viewport's own shape.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : LiveList<Camera>::Of().items()) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!first && !camera->partialViewport()) first = camera;
  }
  return first;
}

bool Camera::partialViewport() const { return viewportOrigin != Vec2(0.0f) || viewportSize != Vec2(1.0f); }

float Camera::Aspect(const Vec2& screenSize) const {
  const Vec2 size = screenSize * viewportSize;
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object does not distort the view.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const Mat4 projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
  return flipHorizontal ? glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f)) * projection : projection;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(Aspect(screenSize)) * view;
  // w is zero for a point in the camera's own plane, hence the tiny divisor.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc = Vec2(clip) / w;
  // A centred point in a viewport at (0.25, 0.5) of size (0.5, 0.5) lands at (400, 450) on an 800
  // × 600 screen.
  const Vec2 pixel = (viewportOrigin + (ndc * 0.5f + 0.5f) * viewportSize) * screenSize;
  return {pixel.x, pixel.y, view.z};
}

void Camera::OnEnable() { LiveList<Camera>::Of().Add(*this); }
void Camera::OnDisable() { LiveList<Camera>::Of().Remove(*this); }

}  // namespace engine
