#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LiveList.h"

namespace engine {

// A perspective view of the world from its object's transform, looking along its +z. The
// renderer draws the world through the main camera only.
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The camera tagged "MainCamera" (else the first enabled camera), or nullptr.
  static Camera* main();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen point (x right, y up, origin bottom-left, in pixels of `screenSize`); z is the
  // distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<Camera>;
  int liveIndex_ = -1;
};

}  // namespace engine
