#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

enum class RunEnding;

// The run's cues, heard from the run events: the start, the boost meter's steps, wrecks, bonus
// seconds, time pick-ups, the long-boost bonus, coin bursts and how the run ended; and from the
// road's, the crack of a lightning strike, quieter the farther from the camera it came down. The boost,
// its loop and the bonus checkpoint are the sound manager's, called by the run controller.
// Cues overlap as one-shots of one plain stereo source, so nothing is made per cue.
class RunSounds : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> cues;
  std::shared_ptr<engine::AudioClip> runStart, crash, timeUp, goal, meterStep, wreck, bonusSeconds, longBoost, coins,
      lightningStrike;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);
  void RunEnded(RunEnding ending);
  void Struck(const engine::Vec3& where);

  engine::SubscriptionId startedId_ = 0, endedId_ = 0, meterId_ = 0, wreckId_ = 0, bonusId_ = 0, timeId_ = 0,
                         longBoostId_ = 0, coinsId_ = 0, strikeId_ = 0;
};
