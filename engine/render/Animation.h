#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class Camera;

// Plays named clips on its object's transform (and camera) in game time. One clip plays at
// a time; a clip that does not loop holds its last values and stops at its end.
class Animation : public Component {
 public:
  Animation() = default;
  Animation(const Animation&) = default;

  void AddClip(AnimationClip clip);  // replaces a clip of the same name
  bool HasClip(std::string_view name) const { return Find(name) >= 0; }
  // Starts `name` from its beginning; false when there is no such clip.
  bool Play(std::string_view name);
  void Stop();  // idempotent; values stay where they are
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  float time() const { return time_; }

  void Update() override;

 private:
  int Find(std::string_view name) const;
  void Apply(const AnimationClip& clip, float time);

  std::vector<AnimationClip> clips_;
  // Runtime: the clip playing (a copy starts stopped) and the camera it drives.
  RuntimeState<int, -1> playing_;
  RuntimeState<float> time_;
  RuntimeState<Ref<Camera>> camera_;
};

}  // namespace engine
