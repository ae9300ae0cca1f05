/*
 * Keeps one looping rotation tween on the physics clock, built either on every enable or once in
 * Start, depending on doOnEnable. Rebuilding kills the old tween first, so two never turn the same
 * object.
 */
#include "game/app/AnimRotator.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

// With the default duration of 0.8 the draw adds at most 0.032 either way, giving 0.768 to 0.832.
void AnimRotator::Awake() {
  // A look-only draw: the run's seeded sequence stays untouched.
  if (randomSeed) duration += engine::Engine::Get().presentationRandom().Range(-0.04f, 0.04f) * duration;
}

void AnimRotator::OnEnable() {
  if (doOnEnable) CreateTween();
}

void AnimRotator::Start() {
  if (!doOnEnable) CreateTween();
}

void AnimRotator::OnDestroy() { myTween.Kill(); }

void AnimRotator::CreateTween() {
  myTween.Kill();
  myTween = engine::TweenManager::LocalRotateEuler(transform(), {x, y, z}, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetClock(engine::TweenClock::FixedStep);
  if (manualUse) myTween.Pause();
}

void AnimRotator::Play() { myTween.Play(); }

void AnimRotator::ManualPlay() {
  if (!myTween.IsActive()) CreateTween();
  myTween.Play();
}

void AnimRotator::Kill() { myTween.Kill(); }

void AnimRotator::Randomize(float seed) {
  for (float* angle : {&x, &y, &z}) {
    // An axis at zero stays at zero, so the object gains no new turning axis. CreateTween hands
    // over the angles, so the new ones count from the next tween built.
    if (*angle != 0.0f) *angle += seed;
  }
}
