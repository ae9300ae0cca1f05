#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What a curve of a clip drives on the animated object.
enum class AnimatedProperty : uint8_t {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  FieldOfView,  // of the Camera on the same object
  Custom,       // handed to the curve's setter (UI positions, colours, anything else)
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

// Keyframes of one property, sampled with linear interpolation and held at both ends.
class GameObject;

struct AnimationCurve {
  AnimatedProperty property = AnimatedProperty::FieldOfView;
  std::vector<Keyframe> keys;  // in increasing time
  std::function<void(GameObject&, float)> setter = nullptr;  // for Custom
  float Sample(float time) const;
};

// A named set of curves played together by an Animation component.
struct AnimationClip {
  std::string name;
  std::vector<AnimationCurve> curves;
  bool loop = false;
  float length() const;  // time of the last key of any curve
};

}  // namespace engine
