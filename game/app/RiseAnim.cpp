/*
 * Play builds a tween on the object's y and keeps it in myTween, where a replay or OnDestroy can
 * kill it.
 */
#include "game/app/RiseAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Tween LocalY(engine::GameObject& object, float end, float duration) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    return engine::TweenManager::To(rect->anchoredPosition.y, end, duration, rect);
  }
  return engine::TweenManager::LocalMoveAxis(object.transform(), 1, end, duration);
}

}  // namespace

void RiseAnim::Play() {
  // The old tween goes first, or two would write the same y.
  myTween.Kill();
  myTween = LocalY(gameObject(), targetCoordinate, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetClock(engine::TweenClock::Real)
                .SetAutoKill(autoKill)
                .OnComplete([this] { Done(); });
}

// The completion callback captures `this`.
void RiseAnim::OnDestroy() { myTween.Kill(); }
