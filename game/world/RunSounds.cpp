#include "game/world/RunSounds.h"

#include "engine/audio/AudioSource.h"
#include "game/app/ClipLibrary.h"
#include "game/app/SoundManager.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/core/RunEvents.h"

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
  cues = Strada_CreateAudioSource::NewAudioSource(gameObject(), "Run Cues", 0.0f, 0.0f, 1.0f, nullptr, false, false, false);
}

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
}

void RunSounds::RunEnded(RunEnding ending) {
  switch (ending) {
    case RunEnding::Crash:
    case RunEnding::InstantKill: Play(crash); break;
    case RunEnding::TimeUp: Play(timeUp); break;
    case RunEnding::Goal: Play(goal); break;
  }
}

void RunSounds::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (engine::AudioSource* source = cues.get()) source->PlayOneShot(clip, volume);
}
