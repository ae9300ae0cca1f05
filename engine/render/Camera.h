#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"

namespace engine {

// A perspective view of the world from its object's transform, looking along its +z. The
// renderer draws the main camera over the whole screen, then every other enabled camera with
// a partial viewport as a picture-in-picture over it.
class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Where the picture goes, as fractions of the screen from its bottom-left corner.
  Vec2 viewportOrigin{0.0f, 0.0f};
  Vec2 viewportSize{1.0f, 1.0f};
  int drawOrder = 0;             // pictures-in-picture draw in ascending order
  bool flipHorizontal = false;   // shows the picture mirrored left to right
  bool invertCulling = false;    // culls front faces instead of back ones, as a mirrored view needs

  // The camera tagged "MainCamera" (else the first enabled full-screen camera), or nullptr.
  static Camera* main();

  // True when the viewport covers less than the whole screen.
  bool partialViewport() const;
  // Width over height of this camera's viewport on a screen of `screenSize`.
  float Aspect(const Vec2& screenSize) const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen point (x right, y up, origin bottom-left, in pixels of `screenSize`, inside this
  // camera's viewport); z is the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<Camera>;
  RuntimeState<int, -1> liveIndex_;  // runtime: its slot in the live list
};

}  // namespace engine
