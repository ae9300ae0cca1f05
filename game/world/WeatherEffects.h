#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Precipitation;
}  // namespace engine

enum class Weather { Clear, Rain, Storm, Snow };

// The stage's weather around the camera: rain (streaks and a wet road), a storm (heavier rain
// in a wind, the sky lit by distant lightning with thunder after it) or snow (drifting flakes).
// The storm's strikes on the road (RoadEvents::OnLightningStrike) light the sky at full
// strength, their thunder as late as sound takes from where they came down.
class WeatherEffects : public engine::Component {
 public:
  Weather weather = Weather::Clear;
  engine::Ref<engine::Precipitation> precipitation;  // on the main camera
  engine::Ref<engine::AudioSource> thunderSource;
  engine::Ref<engine::AudioSource> rainSound;  // the rain's hiss, while it rains
  std::shared_ptr<engine::AudioClip> thunder;
  float wetness = 0.0f;       // how wet the road looks, 0..1
  float flash = 0.0f;         // the lightning's extra light now, fading
  float nextFlash = 0.0f;     // game time of the next distant flash (storms)
  float thunderAt = -1.0f;    // game time the flash's thunder arrives; below 0: none coming

  // The sky lights up at once and thunder follows a moment later.
  void Flash(float strength = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MakePrecipitation();
  void MakeSounds();
  void ScheduleFlash();
  void LightUp(float strength, float thunderDelay);
  void Struck(const engine::Vec3& where);

  engine::SubscriptionId strikeId_ = 0;
};
