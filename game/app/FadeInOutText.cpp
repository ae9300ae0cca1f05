/*
 * Play restarts a two-leg yoyo tween on the alpha of the label found by Awake; OnDestroy kills it,
 * since its completion callback uses this object.
 */
#include "game/app/FadeInOutText.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

void FadeInOutText::Awake() { label = gameObject().GetComponent<engine::Text>(); }

void FadeInOutText::OnDestroy() { myTween.Kill(); }

void FadeInOutText::Play(const std::string& s) {
  engine::Text* text = label.get();
  if (!text) return;
  // A fade still running would go on writing the same alpha.
  myTween.Kill();
  text->color = transpa;
  text->text = s;
  myTween = engine::TweenManager::To(text->color.a, 1.0f, 0.5f, text)
                .SetEase(engine::Ease::OutExpo)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetClock(engine::TweenClock::AfterFrame)
                .OnComplete([this] {
                  if (label) label->color = transpa;
                });
}
