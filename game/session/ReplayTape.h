#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputRecorder.h"
#include "engine/store/PreferenceDatabase.h"

// A session's input frame by frame: the store's values when the session opened, each frame's
// length and the input events each frame applied. Recording, the session's Input tells it
// every frame; playing, it feeds Input the same events at the same frames and the frame loop
// the same lengths, so the session runs again exactly as it ran. The application's
// background notices (phones) are not on it; desktops never send them.
class ReplayTape : public engine::InputRecorder, public engine::InputFeed {
 public:
  struct Event {
    int frame = 0;  // from 0, the session's first frame
    engine::InputEvent event;
    bool operator==(const Event&) const = default;
  };

  std::vector<engine::PreferenceDatabase::Row> store;  // sorted by key
  std::vector<float> frameLengths;                     // real seconds, one per frame
  std::vector<Event> events;                           // by frame, in the order applied

  bool playing() const { return playing_; }
  // From now on the tape plays from its first frame.
  void Play();
  // Playing: the length of the frame about to run; `fallback` once the tape is over.
  float NextFrameLength(float fallback) const;
  // Playing: every recorded frame has been fed.
  bool finished() const { return static_cast<size_t>(fed_) >= frameLengths.size(); }
  int framesLeft() const { return finished() ? 0 : static_cast<int>(frameLengths.size()) - fed_; }

  void FrameInput(std::span<const engine::InputEvent> applied) override;  // recording
  void Restart() override;
  void Feed(engine::Input& input, double unscaledTime) override;  // playing

 private:
  bool playing_ = false;
  int fed_ = 0;  // frames fed so far
  size_t nextEvent_ = 0;
};
