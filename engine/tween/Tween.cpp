/*
 * Turns calls on a handle into changes of its TweenRecord, looked up anew each time, so that a
 * dead handle finds nothing. Setters and most controls only change fields, which the manager acts
 * on at its next update. Restart, Complete and Kill also go through the manager and can write the
 * target before they return.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Use the pointer at once and do not keep it: after a kill the slot may serve another tween, and
// only the id tells them apart.
TweenRecord* Tween::Record() const {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Find(index_, id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Record()) {
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
  if (TweenRecord* r = Record()) r->clock = clock;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* r = Record()) {
    r->delay = std::max(seconds, 0.0f);
    // Setting a delay starts its countdown afresh; Advance() counts delayLeft down while delay
    // keeps the full length.
    r->delayLeft = r->delay;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenRecord* r = Record()) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnLoop(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onLoop = std::move(fn);
  return *this;
}

Tween& Tween::Play() {
  // Backwards at 0, or forwards once complete, there is nothing left to play, so the tween stays
  // stopped.
  if (TweenRecord* r = Record()) r->playing = r->backwards ? r->position > 0.0 : !r->complete;
  return *this;
}

Tween& Tween::Pause() {
  if (TweenRecord* r = Record()) r->playing = false;
  return *this;
}

Tween& Tween::PlayForward() {
  if (TweenRecord* r = Record()) {
    r->backwards = false;
    r->playing = !r->complete;
  }
  return *this;
}

Tween& Tween::PlayBackwards() {
  if (TweenRecord* r = Record()) {
    r->backwards = true;
    // Lets a later PlayForward() run, since that does not start a complete tween.
    r->complete = false;
    r->playing = r->position > 0.0;
  }
  return *this;
}

Tween& Tween::Restart() {
  if (TweenRecord* r = Record()) {
    r->position = 0.0;
    r->delayLeft = 0.0;
    r->loopsReported = 0;
    r->backwards = false;
    r->complete = false;
    r->playing = true;
    // Puts the start value back at once. While it is not yet known, the tween has written nothing.
    if (r->fromKnown) TweenManager::Current()->Apply(*r);
  }
  return *this;
}

void Tween::Complete() {
  if (TweenRecord* r = Record()) TweenManager::Current()->Complete(*r);
}

void Tween::Kill(bool complete) {
  if (TweenRecord* r = Record()) TweenManager::Current()->Kill(*r, complete);
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r && r->playing;
}

bool Tween::IsComplete() const {
  const TweenRecord* r = Record();
  return r && r->complete;
}

bool Tween::IsBackwards() const {
  const TweenRecord* r = Record();
  return r && r->backwards;
}

float Tween::Elapsed() const {
  const TweenRecord* r = Record();
  return r ? static_cast<float>(r->position) : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenRecord* r = Record();
  return r ? r->loopsReported : 0;
}

}  // namespace engine
