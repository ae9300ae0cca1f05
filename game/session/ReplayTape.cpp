/*
 * Records a session frame by frame and plays it back: recording appends each frame's length and
 * events, while playing reads the length at fed_ before Feed moves fed_ on.
 */
#include "game/session/ReplayTape.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {
constexpr size_t kReservedFrames = 60 * 600;  // ten minutes of play without reallocating
}

void ReplayTape::Play() {
  playing_ = true;
  Restart();
}

void ReplayTape::Restart() {
  fed_ = 0;
  nextEvent_ = 0;
}

float ReplayTape::NextFrameLength(float fallback) const {
  return finished() ? fallback : frameLengths[static_cast<size_t>(fed_)];
}

void ReplayTape::FrameInput(std::span<const engine::InputEvent> applied) {
  if (playing_) return;
  if (frameLengths.empty()) frameLengths.reserve(kReservedFrames);
  // Taken before the push, so the first frame is 0 and its events share the index of its length.
  const int frame = static_cast<int>(frameLengths.size());
  frameLengths.push_back(engine::Engine::Get().clock().unscaledDeltaTime());
  for (const engine::InputEvent& event : applied) events.push_back({frame, event});
}

void ReplayTape::Feed(engine::Input& input, double) {
  if (!playing_) return;
  while (nextEvent_ < events.size() && events[nextEvent_].frame <= fed_) input.Queue(events[nextEvent_++].event);
  ++fed_;
}
