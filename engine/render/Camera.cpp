#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane) {}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : LiveList<Camera>::Of().items()) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc = Vec2(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, view.z};
}

void Camera::OnEnable() { LiveList<Camera>::Of().Add(*this); }
void Camera::OnDisable() { LiveList<Camera>::Of().Remove(*this); }

}  // namespace engine
