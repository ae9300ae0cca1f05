/*
 * Samples a curve at a given time and finds where a clip ends.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Sample(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key later than time; the returns above guarantee a key on both sides. Keys (0, 0)
  // and (2, 10) at 0.5 give 2.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

float AnimationClip::length() const {
  float end = 0.0f;
  for (const AnimationCurve& curve : curves) {
    if (!curve.keys.empty()) end = std::max(end, curve.keys.back().time);
  }
  return end;
}

}  // namespace engine
