/*
 * Builds a list of input events, each tied to a frame or a time, and queues the due ones on Input
 * once per frame. AtFrame and AtTime set the moment that the following calls share, and each call
 * returns the script for chaining. Fed steps are only marked, not removed, so Restart can play the
 * list again.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

namespace engine {

// Clamped to 0 because a negative frame marks a step as timed.
ScriptedInput& ScriptedInput::AtFrame(int frame) {
  currentFrame_ = frame < 0 ? 0 : frame;
  currentSeconds_ = -1.0f;
  return *this;
}

ScriptedInput& ScriptedInput::AtTime(float seconds) {
  currentFrame_ = -1;
  currentSeconds_ = seconds < 0.0f ? 0.0f : seconds;
  return *this;
}

ScriptedInput& ScriptedInput::Add(const InputEvent& event) {
  steps_.push_back({currentFrame_, currentSeconds_, event, false});
  return *this;
}

ScriptedInput& ScriptedInput::Press(Key key) { return Add(InputEvent::KeyDown(key)); }
ScriptedInput& ScriptedInput::Release(Key key) { return Add(InputEvent::KeyUp(key)); }
ScriptedInput& ScriptedInput::PressButton(Button button) { return Add(InputEvent::ButtonDown(button)); }
ScriptedInput& ScriptedInput::ReleaseButton(Button button) { return Add(InputEvent::ButtonUp(button)); }
ScriptedInput& ScriptedInput::SetAxis(Axis axis, float value) {
  // The axis holds this value until a later step sets another.
  return Add(InputEvent::AxisValue(axis, value, AxisSource::Script));
}
ScriptedInput& ScriptedInput::MouseDown(Vec2 position, int button) { return Add(InputEvent::MouseDown(position, button)); }
ScriptedInput& ScriptedInput::MouseUp(Vec2 position, int button) { return Add(InputEvent::MouseUp(position, button)); }
ScriptedInput& ScriptedInput::MouseMove(Vec2 position) { return Add(InputEvent::MouseMove(position)); }
ScriptedInput& ScriptedInput::TouchBegin(int fingerId, Vec2 position) { return Add(InputEvent::TouchBegin(fingerId, position)); }
ScriptedInput& ScriptedInput::TouchMove(int fingerId, Vec2 position) { return Add(InputEvent::TouchMove(fingerId, position)); }
ScriptedInput& ScriptedInput::TouchEnd(int fingerId, Vec2 position) { return Add(InputEvent::TouchEnd(fingerId, position)); }
ScriptedInput& ScriptedInput::Tilt(Vec3 gravity) { return Add(InputEvent::Tilt(gravity)); }

void ScriptedInput::Feed(Input& input, double unscaledTime) {
  if (framesFed_ == 0) startTime_ = unscaledTime;
  const int frame = framesFed_++;
  // A small tolerance so a step at 0.5 s lands on the frame at 0.5 s despite rounding.
  const double elapsed = unscaledTime - startTime_ + 1e-6;
  // Steps due in the same frame are queued in the order they were added, whatever their times.
  for (Step& step : steps_) {
    if (step.fed) continue;
    // Late steps are caught up: with frames at 0.48 s and 0.52 s, a step at 0.5 s is fed at 0.52
    // s.
    const bool due = step.frame >= 0 ? step.frame <= frame : step.seconds <= elapsed;
    if (!due) continue;
    step.fed = true;
    input.Queue(step.event);
  }
}

// startTime_ needs no reset, as the next Feed sees a count of 0 and takes it anew.
void ScriptedInput::Restart() {
  framesFed_ = 0;
  for (Step& step : steps_) step.fed = false;
}

// An empty script counts as finished from the start.
bool ScriptedInput::finished() const {
  for (const Step& step : steps_) {
    if (!step.fed) return false;
  }
  return true;
}

}  // namespace engine
