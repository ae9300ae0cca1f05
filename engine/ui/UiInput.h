#pragma once
#include "engine/core/Math.h"

namespace engine {

// One frame's UI input: the pointer (mouse or the first touch) in screen pixels with a
// bottom-left origin, and navigation from keys or a gamepad (arrows/d-pad, Enter/A).
struct UiInput {
  bool hasPointer = false;  // the position below is meaningful
  Vec2 pointerPosition{0.0f};
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;
  bool pointerUp = false;    // went up this frame
  int moveX = 0;             // -1 left, +1 right, pressed this frame
  int moveY = 0;             // -1 down, +1 up
  bool submit = false;

  // Events of the same frame add up; the pointer keeps its latest state.
  void Merge(const UiInput& later);
};

}  // namespace engine
