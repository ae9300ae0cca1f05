#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"

namespace engine {

// Colour grading of the picture seen by the camera on the same object: saturation,
// contrast, a tint and a darkened rim. Switching it off shows the plain picture.
class PostEffect : public Component {
 public:
  PostEffect() = default;
  PostEffect(const PostEffect&) = default;

  float saturation = 1.1f;
  float contrast = 1.05f;
  float vignette = 0.3f;  // 0 none, 1 black corners
  Color tint = colors::white;

  // The enabled effect on the camera's object, or nullptr.
  static const PostEffect* On(const GameObject& cameraObject);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<PostEffect>;
  RuntimeState<int, -1> liveIndex_;  // runtime: its slot in the live list
};

}  // namespace engine
