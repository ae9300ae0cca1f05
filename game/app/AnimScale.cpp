/*
 * Runs one scale tween from the object's current scale to skaalaus, built on every enable or once
 * in Start. Play, Pause and Reset all work on that one handle, and CreateTween kills the old tween
 * before it replaces it.
 */
#include "game/app/AnimScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/tween/TweenManager.h"

void AnimScale::OnEnable() {
  if (useOnEnable) CreateTween();
}

void AnimScale::Start() {
  if (!useOnEnable) CreateTween();
}

void AnimScale::OnDestroy() { myTween.Kill(); }

void AnimScale::CreateTween() {
  myTween.Kill();
  if (setStartScale) {
    transform().SetLocalScale(engine::Vec3(startScale));
  } else {
    // Read again at each creation, from x alone as the scale is taken to be uniform. Reset puts
    // startScale back before it calls CreateTween, so this reads the same value again.
    startScale = transform().localScale().x;
  }
  myTween = engine::TweenManager::LocalScale(transform(), skaalaus, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetClock(doPaused ? engine::TweenClock::Real : engine::TweenClock::Game)
                .OnComplete([this] {
                  if (doDestroy) engine::Destroy(&gameObject());
                });
  if (manual) myTween.Pause();
}

void AnimScale::Play() {
  if (!manual || myTween.IsPlaying()) return;
  // A tween that is still active resumes; otherwise a new one is made, which manual leaves paused,
  // hence the Play that follows.
  if (!myTween.IsActive()) CreateTween();
  myTween.Play();
}

void AnimScale::Pause() {
  if (myTween.IsPlaying()) myTween.Pause();
}

void AnimScale::Reset() {
  myTween.Kill();
  transform().SetLocalScale(engine::Vec3(startScale));
  CreateTween();
}

void AnimScale::Kill() { myTween.Kill(); }
