/*
 * Keeps clips by name and plays one of them onto the object. Play picks a clip and shows its
 * values at time 0, Update advances the time and ends a clip that does not loop, and both hand a
 * time to Apply, which samples the curves and writes the results. The playing clip is an index
 * into the clip list, with -1 for stopped.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
  const int existing = Find(clip.name);
  if (existing >= 0) {
    // Replacing in place keeps the other clips' indices, so playing_ still points at the same
    // slot.
    clips_[static_cast<size_t>(existing)] = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
}

int Animation::Find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Animation::Play(std::string_view name) {
  const int index = Find(name);
  if (index < 0) return false;
  playing_ = index;
  time_ = 0.0f;
  Apply(clips_[static_cast<size_t>(index)], 0.0f);
  return true;
}

void Animation::Stop() { playing_ = -1; }

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Update() {
  if (playing_ < 0) return;
  const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
  time_ += Engine::Get().clock().deltaTime();
  const float length = clip.length();
  // Looping wraps the sampled time, not time_: with a length of 2 s, time_ 5 samples at 1. A loop
  // of length 0 would make fmod give NaN, so it ends in the next branch.
  if (clip.loop && length > 0.0f) {
    Apply(clip, std::fmod(time_, length));
  } else if (time_ >= length) {
    Apply(clip, length);
    playing_ = -1;
  } else {
    Apply(clip, time_);
  }
}

void Animation::Apply(const AnimationClip& clip, float time) {
  Transform& t = transform();
  // Starting from the current values lets an axis without a curve keep what it has.
  Vec3 position = t.localPosition();
  Vec3 euler = t.localEulerAngles();
  Vec3 scale = t.localScale();
  bool moved = false, turned = false, scaled = false;
  for (const AnimationCurve& curve : clip.curves) {
    const float v = curve.Sample(time);
    // The range tests and subtractions below rely on the order of AnimatedProperty: LocalEulerY
    // less LocalEulerX is index 1.
    const int p = static_cast<int>(curve.property);
    if (curve.property == AnimatedProperty::Custom) {
      if (curve.setter) curve.setter(gameObject(), v);
    } else if (curve.property == AnimatedProperty::FieldOfView) {
      if (!camera_) camera_ = gameObject().GetComponent<Camera>();
      if (Camera* camera = camera_.get()) camera->fieldOfView = v;
    } else if (p <= static_cast<int>(AnimatedProperty::LocalPositionZ)) {
      position[p] = v;
      moved = true;
    } else if (p <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
      euler[p - static_cast<int>(AnimatedProperty::LocalEulerX)] = v;
      turned = true;
    } else {
      scale[p - static_cast<int>(AnimatedProperty::LocalScaleX)] = v;
      scaled = true;
    }
  }
  if (moved) t.SetLocalPosition(position);
  if (turned) t.SetLocalEulerAngles(euler);
  if (scaled) t.SetLocalScale(scale);
}

}  // namespace engine
