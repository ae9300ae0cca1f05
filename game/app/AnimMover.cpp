/*
 * Moves the object along one local axis with a tween on the fixed-step clock. A tween that
 * completes and ManualCompleteLoop both end in LoopsDone, which handles the optional destroy and
 * spawn.
 */
#include "game/app/AnimMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/tween/TweenManager.h"

void AnimMover::Start() {
  // Recorded before the tween exists, so Reset can return here.
  origPos = transform().localPosition();
  CreateTween();
}

// The completion callback captures this component, so the tween must not outlive it.
void AnimMover::OnDestroy() { myTween.Kill(); }

void AnimMover::CreateTween() {
  myTween = engine::TweenManager::LocalMoveAxis(transform(), static_cast<int>(chosenAxis), targetCoordinate, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetClock(engine::TweenClock::FixedStep)
                .SetAutoKill(autoKill)
                .OnComplete([this] { LoopsDone(); });
  if (manualUse) myTween.Pause();
}

void AnimMover::LoopsDone() {
  loopIsDone = true;
  if (destroyWhenDone) engine::Destroy(&gameObject());
  if (spawnOnDone && doneTemplate) doneTemplate.Instantiate(transform().position(), engine::kIdentity);
}

void AnimMover::Play() { myTween.Play(); }

void AnimMover::PlayBackwards() { myTween.PlayBackwards(); }

void AnimMover::Pause() { myTween.Pause(); }

void AnimMover::Kill() { myTween.Kill(); }

void AnimMover::ManualPlay() {
  // After a kill there is no active tween to play, so a new one is built.
  if (!myTween.IsActive()) CreateTween();
  myTween.PlayForward();
}

void AnimMover::ManualCompleteLoop() {
  if (!myTween.IsActive()) return;
  myTween.Kill();
  LoopsDone();
}

void AnimMover::Reset() {
  // The old tween goes first, so it cannot move the object once its position is restored.
  myTween.Kill();
  transform().SetLocalPosition(origPos);
  CreateTween();
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}
