/*
 * Turns run and road events into one-shot sounds. Awake fetches the clips and makes the shared
 * source, OnEnable subscribes a handler to each event, and the handlers end in Play, except the
 * time pick-up, which goes to the sound manager. The subscription ids are the link between
 * OnEnable and OnDisable, so a new cue needs a line in both.
 */
#include "game/world/RunSounds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/app/ClipLibrary.h"
#include "game/app/SoundManager.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/core/RunEvents.h"
#include "game/world/RoadEvents.h"

namespace {

// A strike this close or closer cracks at full volume; farther off it fades with the distance.
constexpr float kLoudStrike = 70.0f;
// The floor is reached at about 467 from the camera (70 / 0.15); strikes beyond that are no
// quieter.
constexpr float kFaintestStrike = 0.15f;

}  // namespace

void RunSounds::Awake() {
  runStart = ClipLibrary::Get("RunStart");
  crash = ClipLibrary::Get("Crash");
  timeUp = ClipLibrary::Get("TimeUp");
  goal = ClipLibrary::Get("Goal");
  meterStep = ClipLibrary::Get("MeterStep");
  wreck = ClipLibrary::Get("Wreck");
  bonusSeconds = ClipLibrary::Get("TimeAdd");
  longBoost = ClipLibrary::Get("LongBoost");
  coins = ClipLibrary::Get("Coins");
  lightningStrike = ClipLibrary::Get("LightningStrike");
  cues = Strada_CreateAudioSource::NewAudioSource(gameObject(), "Run Cues", 0.0f, 0.0f, 1.0f, nullptr, false, false, false);
}

// Most handlers capture this, so they must not stay subscribed once the component is disabled or
// gone.
void RunSounds::OnEnable() {
  startedId_ = RunEvents::OnRunStarted.Subscribe([this] { Play(runStart, 0.8f); });
  endedId_ = RunEvents::OnRunEnded.Subscribe([this](RunEnding e) { RunEnded(e); });
  meterId_ = RunEvents::OnMeterStep.Subscribe([this](float) { Play(meterStep, 0.6f); });
  wreckId_ = RunEvents::OnWreckPaid.Subscribe([this](const WreckPaid&) { Play(wreck); });
  bonusId_ = RunEvents::OnBonusSeconds.Subscribe([this](float) { Play(bonusSeconds, 0.7f); });
  // A time pick-up is the sound manager's time-add effect.
  timeId_ = RunEvents::OnTimeAdded.Subscribe([](const TimeBonus&) {
    if (SoundManager::Instance) SoundManager::Instance->TimeAdd();
  });
  longBoostId_ = RunEvents::OnLongBoost.Subscribe([this](int) { Play(longBoost); });
  coinsId_ = RunEvents::OnCoinBurst.Subscribe([this](const engine::Vec3&) { Play(coins, 0.8f); });
  strikeId_ = RoadEvents::OnLightningStrike.Subscribe([this](const engine::Vec3& where) { Struck(where); });
}

void RunSounds::OnDisable() {
  RunEvents::OnRunStarted.Unsubscribe(startedId_);
  RunEvents::OnRunEnded.Unsubscribe(endedId_);
  RunEvents::OnMeterStep.Unsubscribe(meterId_);
  RunEvents::OnWreckPaid.Unsubscribe(wreckId_);
  RunEvents::OnBonusSeconds.Unsubscribe(bonusId_);
  RunEvents::OnTimeAdded.Unsubscribe(timeId_);
  RunEvents::OnLongBoost.Unsubscribe(longBoostId_);
  RunEvents::OnCoinBurst.Unsubscribe(coinsId_);
  RoadEvents::OnLightningStrike.Unsubscribe(strikeId_);
}

// Both crash endings share one sound. An ending without a case here would be silent.
void RunSounds::RunEnded(RunEnding ending) {
  switch (ending) {
    case RunEnding::Crash:
    case RunEnding::InstantKill: Play(crash); break;
    case RunEnding::TimeUp: Play(timeUp); break;
    case RunEnding::Goal: Play(goal); break;
  }
}

// Volume is 70 divided by the distance: 140 away gives 0.5, and 70 or nearer is clamped to 1,
// including a strike right at the camera. With no main camera the distance is taken as 70, so the
// strike plays at full volume.
void RunSounds::Struck(const engine::Vec3& where) {
  const engine::Camera* camera = engine::Camera::main();
  const float distance = camera ? glm::distance(camera->transform().position(), where) : kLoudStrike;
  Play(lightningStrike, std::clamp(kLoudStrike / distance, kFaintestStrike, 1.0f));
}

// A cue is dropped silently if the source has gone.
void RunSounds::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (engine::AudioSource* source = cues.get()) source->PlayOneShot(clip, volume);
}
