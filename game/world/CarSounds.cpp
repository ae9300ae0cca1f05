/*
 * Voices the player's car from its speed, sideways slide and collisions. Awake creates three
 * looping sources and one for single impacts; Update then steers the loops' pitch and volume,
 * while collisions play the bump clip directly. The engine loops share one smoothed value, rpm,
 * which runs from 0 when off to 1 at the top of a gear.
 */
#include "game/world/CarSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/ClipLibrary.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"

namespace {

constexpr std::array<float, 6> kGearTops{48.0f, 85.0f, 125.0f, 170.0f, 220.0f, 320.0f};  // km/h
constexpr float kIdleRpm = 0.18f;
constexpr float kRevRate = 3.0f;       // rpm units per second the needle can move
constexpr float kSlideStart = 1.5f;    // m/s sideways before the tyres sing
constexpr float kSlideFull = 6.0f;
constexpr float kBumpSpeed = 2.0f;     // m/s relative, below it a touch is silent

// Plain stereo: the driver hears their own car in the middle whatever the view.
engine::AudioSource* Loop(engine::GameObject& car, const char* name, const char* clip, float volume) {
  return Strada_CreateAudioSource::NewAudioSource(car, name, 0.0f, 0.0f, volume, ClipLibrary::Get(clip), true, true, false);
}

}  // namespace

// Picks the first gear whose top lies above the speed and places the speed within that gear's
// range. Just under 48 km/h gives nearly 1; at 48 the second gear takes over with low = 29.76, so
// the result drops to 0.18 + 0.82 * 18.24 / 55.24, about 0.45. Standing still gives 0.18, and 320
// km/h or more gives 1.
float CarSounds::RpmAt(float kmh) {
  float low = 0.0f;
  for (float top : kGearTops) {
    if (kmh < top) return kIdleRpm + (1.0f - kIdleRpm) * std::clamp((kmh - low) / (top - low), 0.0f, 1.0f);
    low = top * 0.62f;  // the next gear picks up well below the last one's top
  }
  return 1.0f;
}

void CarSounds::Awake() {
  // The garage shows the same car models standing silent.
  if (!Strada_GamePlayHandler::Instance()) {
    SetEnabled(false);
    return;
  }
  controller_ = gameObject().GetComponentInParent<engine::VehicleController>();
  engineLow = Loop(gameObject(), "Engine Low", "PlayerEngineLow", 0.5f);
  engineHigh = Loop(gameObject(), "Engine High", "PlayerEngineHigh", 0.0f);
  tyres = Loop(gameObject(), "Tyres", "Tyres", 0.0f);
  impacts = Strada_CreateAudioSource::NewAudioSource(gameObject(), "Impacts", 0.0f, 0.0f, 1.0f, nullptr, false, false, false);
  bump = ClipLibrary::Get("Bump");
}

void CarSounds::Update() {
  // Unscaled time keeps the glides below at their real-time rate when game time slows.
  const float dt = engine::Engine::Get().clock().unscaledDeltaTime();
  engine::VehicleController* controller = controller_.get();
  const bool running = controller && controller->engineRunning;
  UpdateEngine(dt, running);
  UpdateTyres(dt, running);
}

void CarSounds::UpdateEngine(float dt, bool running) {
  engine::VehicleController* controller = controller_.get();
  const float kmh = controller ? controller->speed() : 0.0f;
  // The limited rate turns a gear change into a quick slide: from 1 to 0.45 takes about 0.18 s.
  // With the engine off the target is 0, below idle.
  rpm = engine::MoveTowards(rpm, running ? RpmAt(kmh) : 0.0f, kRevRate * dt);
  const bool boosting = GameManager::Instance && GameManager::Instance->playerSuperBoost;
  if (engine::AudioSource* low = engineLow.get()) {
    low->pitch = 0.7f + 1.5f * rpm;
    // The low loop falls from about 0.5 at idle to 0.3 at full revs while the high one rises with
    // the square of rpm, which crossfades them. A stopped engine fades out by 1 per second instead
    // of cutting off.
    low->volume = running ? 0.55f - 0.25f * rpm : engine::MoveTowards(low->volume, 0.0f, dt);
  }
  if (engine::AudioSource* high = engineHigh.get()) {
    high->pitch = 0.6f + 1.1f * rpm + (boosting ? 0.15f : 0.0f);
    high->volume = running ? 0.45f * rpm * rpm + (boosting ? 0.15f : 0.0f) : engine::MoveTowards(high->volume, 0.0f, dt);
  }
}

void CarSounds::UpdateTyres(float dt, bool running) {
  engine::AudioSource* squeal = tyres.get();
  if (!squeal) return;
  // Looked up until a body is found, then kept.
  if (!body_) body_ = gameObject().GetComponentInParent<engine::Rigidbody>();
  float slide = 0.0f;
  if (const engine::Rigidbody* body = body_.get(); body && running) {
    const engine::Vec3 v = body->velocity();
    slide = std::fabs(glm::dot(v, transform().right()));
  }
  // A slide of 3.75 m/s is halfway between start and full, giving 0.25; from 6 m/s on the volume
  // stays at 0.5. Without a running engine the slide is 0 and the squeal fades.
  const float target = std::clamp((slide - kSlideStart) / (kSlideFull - kSlideStart), 0.0f, 1.0f) * 0.5f;
  squeal->volume = engine::MoveTowards(squeal->volume, target, 4.0f * dt);
  squeal->pitch = 0.9f + 0.2f * target;
}

void CarSounds::OnCollisionEnter(const engine::Collision& collision) {
  if (GameManager::Instance && GameManager::Instance->gameOver) return;  // the crash has its own sound
  const float hit = glm::length(collision.relativeVelocity);
  if (hit < kBumpSpeed) return;
  // Loudness grows with the relative speed: 5 m/s plays at 0.5, and 10 m/s or more at full volume.
  if (engine::AudioSource* source = impacts.get()) source->PlayOneShot(bump, std::min(1.0f, hit / 10.0f));
}
