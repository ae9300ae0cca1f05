#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFeed.h"

namespace engine {

class Input;

// A list of input changes at given frames or times, fed to Input at the start of each frame
// through the same event path as the devices. Frame 0 is the first frame after Input::SetScript;
// times are unscaled seconds since that frame. A step at frame N shows as went-down in frame N.
//
//   ScriptedInput script;
//   script.AtFrame(2).Press(Key::W).AtFrame(5).Release(Key::W);
class ScriptedInput : public InputFeed {
 public:
  ScriptedInput& AtFrame(int frame);
  ScriptedInput& AtTime(float seconds);

  // The steps below apply at the frame or time chosen last (frame 0 by default).
  ScriptedInput& Press(Key key);
  ScriptedInput& Release(Key key);
  ScriptedInput& PressButton(Button button);
  ScriptedInput& ReleaseButton(Button button);
  ScriptedInput& SetAxis(Axis axis, float value);
  ScriptedInput& MouseDown(Vec2 position, int button = 0);
  ScriptedInput& MouseUp(Vec2 position, int button = 0);
  ScriptedInput& MouseMove(Vec2 position);
  ScriptedInput& TouchBegin(int fingerId, Vec2 position);
  ScriptedInput& TouchMove(int fingerId, Vec2 position);
  ScriptedInput& TouchEnd(int fingerId, Vec2 position);
  ScriptedInput& Tilt(Vec3 gravity);
  ScriptedInput& Add(const InputEvent& event);

  // Input use: queues the steps due in this frame. Called once per frame.
  void Feed(Input& input, double unscaledTime) override;
  void Restart() override;  // the next Feed is frame 0 again
  bool finished() const;

 private:
  struct Step {
    int frame;      // < 0: time-indexed
    float seconds;
    InputEvent event;
    bool fed;
  };

  std::vector<Step> steps_;
  int currentFrame_ = 0;
  float currentSeconds_ = -1.0f;
  int framesFed_ = 0;
  double startTime_ = 0.0;
};

}  // namespace engine
