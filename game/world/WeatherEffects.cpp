/*
 * Sets up a stage's weather once in Start and, in a storm, runs its lightning from Update. Timed
 * distant flashes and strikes reported by the road event both go through LightUp, which raises
 * flash and books thunderAt. Update then sounds the thunder when it is due and fades the flash
 * into the ambient light. Wetness and ambient light are global settings that outlive this
 * component, so OnDestroy resets them.
 */
#include "game/world/WeatherEffects.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Precipitation.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "game/app/ClipLibrary.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/world/RoadEvents.h"

namespace {

const engine::GlobalShaderFloat kWetness{"_Wetness"};
constexpr float kFlashFade = 3.0f;      // per second
constexpr float kFlashLight = 1.0f;     // extra ambient light of a full flash
constexpr float kSpeedOfSound = 343.0f; // metres per second
constexpr float kLatestThunder = 3.0f;  // seconds; a strike far behind still rumbles with the storm

float Now() { return engine::Engine::Get().clock().time(); }
engine::Random& Pick() { return engine::Engine::Get().presentationRandom(); }

// Rain takes the default settings; Start returns before asking for any in clear weather.
engine::PrecipitationSettings SettingsFor(Weather weather) {
  engine::PrecipitationSettings s;
  if (weather == Weather::Storm) {
    s.count = 1400;
    s.fallSpeed = 22.0f;
    s.wind = {4.0f, 0.0f, -3.0f};
    s.streakLength = 1.3f;
    s.color = {0.72f, 0.76f, 0.86f, 0.6f};
  } else if (weather == Weather::Snow) {
    s.count = 900;
    s.fallSpeed = 2.2f;
    s.wind = {0.8f, 0.0f, -1.0f};
    s.streakLength = 0.0f;
    s.width = 0.09f;
    s.color = {1.0f, 1.0f, 1.0f, 0.8f};
  }
  return s;
}

}  // namespace

void WeatherEffects::OnEnable() {
  // The callback captures this, so OnDisable must end the subscription by the stored id.
  strikeId_ = RoadEvents::OnLightningStrike.Subscribe([this](const engine::Vec3& where) { Struck(where); });
}

void WeatherEffects::OnDisable() { RoadEvents::OnLightningStrike.Unsubscribe(strikeId_); }

void WeatherEffects::Start() {
  wetness = weather == Weather::Rain || weather == Weather::Storm ? 1.0f : 0.0f;
  // Set before the early return, so clear weather and snow write a dry road as well.
  kWetness.Set(wetness);
  if (weather == Weather::Clear) return;
  MakePrecipitation();
  MakeSounds();
  // nextFlash starts at 0; without this the first Update with a later clock time would flash at
  // once.
  if (weather == Weather::Storm) ScheduleFlash();
}

void WeatherEffects::MakeSounds() {
  if (weather == Weather::Snow) return;  // snow falls silently
  const float hiss = weather == Weather::Storm ? 0.7f : 0.45f;
  rainSound = Strada_CreateAudioSource::NewAudioSource(gameObject(), "Rain", 0.0f, 0.0f, hiss, ClipLibrary::Get("Rain"), true, true, false);
  if (weather != Weather::Storm) return;
  thunder = ClipLibrary::Get("Thunder");
  // Made without a clip, because Update passes the thunder to PlayOneShot.
  engine::AudioSource* rumble =
      Strada_CreateAudioSource::NewAudioSource(gameObject(), "Thunder", 0.0f, 0.0f, 1.0f, nullptr, false, false, false);
  Strada_CreateAudioSource::NewLowPassFilter(*rumble, 1800.0f);  // far away: the crack is dulled
  thunderSource = rumble;
}

void WeatherEffects::MakePrecipitation() {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera nothing falls, but Start still goes on to the sounds.
  if (!camera) return;
  engine::ActivationBatch batch(engine::Engine::Get());  // wakes with its settings in place
  auto* falling = camera->gameObject().AddComponent<engine::Precipitation>();
  falling->settings = SettingsFor(weather);
  precipitation = falling;
}

void WeatherEffects::ScheduleFlash() { nextFlash = Now() + Pick().Range(7.0f, 18.0f); }

void WeatherEffects::Flash(float strength) {
  LightUp(strength, Pick().Range(0.5f, 2.5f));  // the farther the strike, the later its sound
}

void WeatherEffects::LightUp(float strength, float thunderDelay) {
  // The larger value wins, so a weak flash never dims a brighter one that is still fading.
  flash = std::max(flash, strength);
  const float at = Now() + thunderDelay;
  // The earlier time wins: with thunder due at 12, a flash asking for 14 leaves it there, and one
  // asking for 11 brings it forward.
  thunderAt = thunderAt >= 0.0f ? std::min(thunderAt, at) : at;  // one roll answers flashes close together
}

// Stage data puts lightning only in storms, whose Update fades the flash and sounds the thunder.
void WeatherEffects::Struck(const engine::Vec3& where) {
  const engine::Camera* camera = engine::Camera::main();
  const float distance = camera ? glm::distance(camera->transform().position(), where) : 0.0f;
  // A strike 686 metres away is heard after 2 seconds; from 1029 metres on, the delay stays at 3.
  // With no camera the distance is 0 and the thunder is due at once.
  LightUp(1.0f, std::min(distance / kSpeedOfSound, kLatestThunder));
}

void WeatherEffects::Update() {
  if (weather != Weather::Storm) return;
  const float now = Now();
  if (now > nextFlash) {
    Flash(Pick().Range(0.5f, 1.0f));
    ScheduleFlash();
  }
  if (thunderAt >= 0.0f && now >= thunderAt) {
    // Cleared before playing, so each booking sounds once and the next flash can set a new time.
    thunderAt = -1.0f;
    if (engine::AudioSource* source = thunderSource.get()) source->PlayOneShot(thunder, 0.9f);
  }
  // A full flash fades out in a third of a second, taking the ambient light from 2 back to 1.
  flash = std::max(0.0f, flash - kFlashFade * engine::Engine::Get().clock().deltaTime());
  engine::RenderSettings::Get().ambientIntensity = 1.0f + kFlashLight * flash;
}

void WeatherEffects::OnDestroy() {
  // The road of the next stage starts dry, and its light unflashed.
  kWetness.Set(0.0f);
  engine::RenderSettings::Get().ambientIntensity = 1.0f;
}
