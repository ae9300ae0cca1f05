/*
 * Moves the scene's lighting toward one colour preset after another. DecideChange picks the
 * moment, by distance or by time; ActivateDayColor copies the preset into the target fields and
 * sets animatedPercent to 0; Blend then moves the live scene values toward those targets frame by
 * frame. Fog, light and ambient are read back from the scene as they are blended, so a change that
 * comes in mid-blend carries on from what is on screen.
 */
#include "game/world/DayColorChange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kBlendRate = 0.0002f;  // growth of the blend fraction per second of frame time
constexpr float kSkyTurnRate = 10.0f;  // degrees per second
constexpr const char* kSkyTurn = "_Rotation";

float Now() { return engine::Engine::Get().clock().time(); }

bool ThreeColourAmbient() { return engine::RenderSettings::Get().ambientMode == engine::AmbientMode::Trilight; }

engine::Color Toward(const engine::Color& from, const engine::Color& to, float p) { return from + (to - from) * p; }
float Toward(float from, float to, float p) { return from + (to - from) * p; }

}  // namespace

int DayColorChange::RoundedSecondsFromNow(int seconds) {
  // Halves go to the even second, as the game rounds everywhere.
  return static_cast<int>(std::nearbyint(Now() + static_cast<float>(seconds)));
}

engine::Light* DayColorChange::MainLight() {
  if (!mainLight) mainLight = engine::Light::FindSun();
  return mainLight.get();
}

void DayColorChange::Start() {
  distanceIndex = 0;
  if (autoChangeTime > 0) nextChange = RoundedSecondsFromNow(autoChangeTime);
  engine::RenderSettings& scene = engine::RenderSettings::Get();
  MainLight();
  mySkybox = scene.skybox;
  skyTurnSlot_ = -1;
  // This must come before ActivateDayColor copies the preset. Light intensity and the ambient
  // colours are not taken from the scene: they stay as the preset has them.
  if (autoSetFirst && !dayColors.empty()) {
    DayColor& first = dayColors.front();
    if (mySkybox) first.skyboxTintColor = mySkybox->color();
    first.fogColor = scene.fogColor;
    first.fogDensity = scene.fogDensity;
    if (engine::Light* sun = MainLight()) first.lightColor = sun->color;
  }
  currentDayColor = 0;
  ActivateDayColor(0);
  // Set after ActivateDayColor, which puts it to 0. The gap to 1 is 0.00001, so at 0.0002 a second
  // blending ends in about 0.05 s, with each step closing nearly the whole difference.
  animatedPercent = 0.99999f;  // preset 0 is applied at once, not blended in
}

void DayColorChange::NextDayColor() {
  if (dayColors.empty()) return;
  currentDayColor = (currentDayColor + 1) % static_cast<int>(dayColors.size());
  ActivateDayColor(currentDayColor);
}

void DayColorChange::ActivateDayColor(int x) {
  // A bad index leaves the running blend and its targets as they are.
  if (x < 0 || x >= static_cast<int>(dayColors.size())) return;
  const DayColor& preset = dayColors[static_cast<size_t>(x)];
  animatedPercent = 0.0f;
  if (mySkybox) animatedSkyboxTintColor = mySkybox->color();
  targetSkyboxTintColor = preset.skyboxTintColor;
  targetFogColor = preset.fogColor;
  targetFogDensity = preset.fogDensity;
  targetLightColor = preset.lightColor;
  targetLightIntensity = preset.lightIntensity;
  if (ThreeColourAmbient()) {
    targetAmbientSkyColor = preset.ambientSkyColor;
    targetAmbientEquatorColor = preset.ambientEquatorColor;
    targetAmbientGroundColor = preset.ambientGroundColor;
  }
}

void DayColorChange::Update() {
  const float dt = engine::Engine::Get().clock().deltaTime();
  DecideChange();
  TurnSky(dt);
  if (animatedPercent < 1.0f) Blend(dt);
}

void DayColorChange::DecideChange() {
  if (changeByDistance) {
    // In this mode the timer is not consulted, even once every distance has been passed.
    if (allDone || distances.empty() || !GameManager::Instance) return;
    // One threshold per frame, however many were crossed.
    if (GameManager::Instance->getPlayerDist() <= static_cast<float>(distances[static_cast<size_t>(distanceIndex)])) return;
    distanceIndex += 1;
    NextDayColor();
    if (distanceIndex >= static_cast<int>(distances.size())) {
      allDone = true;
      distanceIndex = 0;
    }
    return;
  }
  if (autoChangeTime > 0 && Now() > static_cast<float>(nextChange)) {
    nextChange = RoundedSecondsFromNow(autoChangeTime);
    NextDayColor();
  }
}

void DayColorChange::TurnSky(float dt) {
  if (!animateSky || !mySkybox) return;
  animatedSkyVal += kSkyTurnRate * dt;
  // A full turn takes 36 s; the small part past 360 is dropped.
  if (animatedSkyVal > 360.0f) animatedSkyVal = 0.0f;
  // The first write goes by name, then the slot is looked up so that later frames can skip the
  // name.
  if (skyTurnSlot_ < 0) {
    mySkybox->SetFloat(kSkyTurn, animatedSkyVal);
    skyTurnSlot_ = mySkybox->FindFloat(kSkyTurn);
    return;
  }
  mySkybox->SetFloatAt(skyTurnSlot_, animatedSkyVal);
}

void DayColorChange::Blend(float dt) {
  // The fraction applies to the gap that is left, so the steps add up: at 60 frames a second it is
  // only 0.002 after 10 s, yet the values are about 45% of the way, and about 91% after 20 s.
  animatedPercent += kBlendRate * dt;
  const float p = std::clamp(animatedPercent, 0.0f, 1.0f);
  engine::RenderSettings& scene = engine::RenderSettings::Get();
  animatedSkyboxTintColor = Toward(animatedSkyboxTintColor, targetSkyboxTintColor, p);
  if (mySkybox) mySkybox->SetColor(animatedSkyboxTintColor);
  scene.fogColor = Toward(scene.fogColor, targetFogColor, p);
  scene.fogDensity = Toward(scene.fogDensity, targetFogDensity, p);
  if (engine::Light* sun = MainLight()) {
    sun->color = Toward(sun->color, targetLightColor, p);
    sun->intensity = Toward(sun->intensity, targetLightIntensity, p);
  }
  if (ThreeColourAmbient()) {
    scene.ambientSkyColor = Toward(scene.ambientSkyColor, targetAmbientSkyColor, p);
    scene.ambientEquatorColor = Toward(scene.ambientEquatorColor, targetAmbientEquatorColor, p);
    scene.ambientGroundColor = Toward(scene.ambientGroundColor, targetAmbientGroundColor, p);
  }
}
