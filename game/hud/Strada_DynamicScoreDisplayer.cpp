/*
 * Shows short score notes by reusing a ring of text copies. Start builds the ring from a template,
 * and the event handlers registered in OnEnable feed DisplayScore, which takes a slot through
 * Next, fills it and plays the sound. Next also restarts the shared timer, and Update uses index
 * and timer to keep the newest text opaque while it fades the others.
 */
#include "game/hud/Strada_DynamicScoreDisplayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ClipLibrary.h"
#include "game/app/LiftAnim.h"
#include "game/app/SoundManager.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/RunEvents.h"
#include "game/core/Strada_PlayerHandler.h"

engine::Ref<Strada_DynamicScoreDisplayer> Strada_DynamicScoreDisplayer::instance;

namespace {
// Horizontal shift of a near-miss note, so it appears on the side where the car was passed.
float OffsetFor(Side side) {
  switch (side) {
    case Side::Left: return -75.0f;
    case Side::Right: return 75.0f;
    case Side::Center: return 0.0f;
  }
  return 0.0f;
}

engine::RectTransform* RectOf(engine::Text& text) { return text.gameObject().GetComponent<engine::RectTransform>(); }
}  // namespace

Strada_DynamicScoreDisplayer* Strada_DynamicScoreDisplayer::Instance() { return engine::FindCached(instance); }

void Strada_DynamicScoreDisplayer::Start() {
  MakeSound();
  scoreText = gameObject().GetComponentInChildren<engine::Text>(true);
  if (!scoreText) return;
  // The template itself stays hidden; only its copies are shown.
  scoreText->gameObject().SetActive(false);
  for (auto& slot : scoreTexts) {
    engine::GameObject* copy = engine::Instantiate(scoreText->gameObject(), engine::Vec3(0.0f), engine::kIdentity, &transform());
    auto* text = copy->GetComponent<engine::Text>();
    // Transparent before it is switched on, so no copy shows the template's text at the start.
    text->color.a = 0.0f;
    copy->SetActive(true);
    slot = text;
  }
  timer = 0.0f;
  // The copies share one layout position, so the first one serves as the base for every offset.
  if (engine::RectTransform* rect = RectOf(*scoreTexts[0])) defPos = rect->anchoredPosition;
}

// Each handler captures this, so OnDisable has to remove all three subscriptions.
void Strada_DynamicScoreDisplayer::OnEnable() {
  nearMissId_ = Strada_PlayerHandler::OnNearMiss.Subscribe(
      [this](Strada_PlayerHandler*, int points, Side side) { DisplayScore(points, OffsetFor(side), "NEAR MISS!"); });
  wreckId_ = RunEvents::OnWreckPaid.Subscribe(
      [this](const WreckPaid& wreck) { DisplayScore(wreck.points, wreck.popupOffset, "WRECKED!"); });
  timeAddedId_ = RunEvents::OnTimeAdded.Subscribe(
      [this](const TimeBonus& bonus) { DisplayScore(bonus.seconds, bonus.popupOffset, "TIME"); });
}

void Strada_DynamicScoreDisplayer::OnDisable() {
  Strada_PlayerHandler::OnNearMiss.Unsubscribe(nearMissId_);
  RunEvents::OnWreckPaid.Unsubscribe(wreckId_);
  RunEvents::OnTimeAdded.Unsubscribe(timeAddedId_);
}

// Takes the next slot of the ring, places it and makes it the newest. The slots must exist, which
// is why both callers test scoreTexts[0] first.
engine::Text& Strada_DynamicScoreDisplayer::Next(float offset) {
  // Steps 0 to 1 and so on, then 9 back to 0, so the first pop-up uses slot 1 and the eleventh
  // reuses it. Reusing a slot replaces a text that may still be fading.
  index = (index + 1) % kRingSize;
  engine::Text& text = *scoreTexts[static_cast<size_t>(index)];
  if (engine::RectTransform* rect = RectOf(text)) rect->anchoredPosition = defPos + engine::Vec2(offset, 0.0f);
  timer = lifeTime;
  return text;
}

void Strada_DynamicScoreDisplayer::DisplayScore(int score, float offset, const std::string& note) {
  // Recorded before the slot test, so lastText is kept even when there is no label to show it.
  lastText = note + "\n+" + std::to_string(score);
  if (!scoreTexts[0]) return;
  engine::Text& text = Next(offset);
  text.text = lastText;
  // The lift is optional: a template without LiftAnim gives notes that stay in place.
  if (auto* lift = text.gameObject().GetComponent<LiftAnim>()) lift->Play();
  PlaySound();
}

void Strada_DynamicScoreDisplayer::DisplayBonusSeconds(int bonus, float offset) {
  lastText = std::string("+").append(std::to_string(bonus)).append(" SEC");  // GCC 12 misreads "+" + to_string
  if (!scoreTexts[0]) return;
  Next(offset).text = lastText;
  PlaySound();
}

void Strada_DynamicScoreDisplayer::MakeSound() {
  // One source for every pop-up: each sound is a one-shot over the last, nothing is made per pop-up.
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->minDistance = 0.0f;
  source->maxDistance = 0.0f;
  // These two flags keep the sound independent of the listener's pause state and volume; the mute
  // setting is checked separately in PlaySound.
  source->ignoreListenerPause = true;
  source->ignoreListenerVolume = true;
  nearMissSound = source;
  nearMissClip = ClipLibrary::Get(Strada_StradaProperties::Instance().nearMissAudioClip);
}

void Strada_DynamicScoreDisplayer::PlaySound() {
  if (SoundManager::Instance && SoundManager::Instance->mute) return;
  if (engine::AudioSource* source = nearMissSound.get(); source && nearMissClip) source->PlayOneShot(nearMissClip);
}

void Strada_DynamicScoreDisplayer::Update() {
  const float dt = engine::Engine::Get().clock().deltaTime();
  timer = std::clamp(timer - dt, 0.0f, lifeTime);
  // Share of the remaining alpha removed this frame: about 0.17 at 60 frames a second, and all of
  // it once a frame lasts 0.1 seconds or more. The clamp keeps alpha from going below 0.
  const float fade = std::clamp(dt * 10.0f, 0.0f, 1.0f);
  for (const auto& slot : scoreTexts) {
    if (engine::Text* text = slot.get()) text->color.a += (0.0f - text->color.a) * fade;
  }
  // Runs after the fade loop to undo its effect on the newest text. When a new pop-up moves index
  // on, the previous one loses this and starts to fade at once.
  if (timer > 0.0f) {
    if (engine::Text* text = scoreTexts[static_cast<size_t>(index)].get()) text->color.a = 1.0f;
  }
}
