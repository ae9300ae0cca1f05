#pragma once

namespace engine {

class Input;

// Input that arrives by itself frame by frame (a script, a replay). Input feeds it at the start
// of every frame, before it applies what is queued, so its events take the devices' path.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  virtual void Restart() = 0;  // the next Feed is frame 0
  // Queues the events due in this frame; called once per frame.
  virtual void Feed(Input& input, double unscaledTime) = 0;
};

}  // namespace engine
