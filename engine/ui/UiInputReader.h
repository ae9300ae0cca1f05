#pragma once
#include "engine/ui/UiInput.h"

namespace engine {

class Input;
class Window;

// Turns the input layer's state into UI input: the first touch (the mouse stands in for
// one) as the pointer, arrows and the gamepad's stick or d-pad (on the frame they pass half
// way) as navigation, Enter as submit. Keeps the axes' last values to find those edges.
class UiInputReader {
 public:
  // `window` maps drawable pixels to the resolution; without one they are used as they are.
  UiInput Read(const Input& input, const Window* window);

 private:
  int AxisStep(float value, float& previous) const;
  float previousX_ = 0.0f;
  float previousY_ = 0.0f;
};

}  // namespace engine
