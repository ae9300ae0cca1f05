#pragma once
#include <span>

#include "engine/input/InputEvent.h"

namespace engine {

// Hears what each frame's input came to: called once at the start of every frame, with the
// events the frame applied in their order (the devices', a feed's and queued ones; full-screen
// toggles, which never reach the game, left out).
class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  virtual void FrameInput(std::span<const InputEvent> applied) = 0;
};

}  // namespace engine
