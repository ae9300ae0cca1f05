/*
 * Eases the engine clock's time scale towards a target and keeps the physics step in proportion.
 * DoBulletTime sets the target and the end time, and Update then moves the clock a little each
 * frame. Restore skips the easing.
 */
#include "game/core/BulletTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "game/core/utils/MyDebug.h"

namespace {
constexpr float kNormalStep = 0.02f;
constexpr float kEaseRate = 3.0f;
constexpr float kSnapDistance = 0.05f;

engine::Clock& Clock() { return engine::Engine::Get().clock(); }
}  // namespace

void BulletTime::Awake() { origFixedDeltaTime = Clock().fixedDeltaTime(); }

void BulletTime::SetPhysicsStepForScale(float timeScale) {
  // At scale 0.25 the step is 0.005 s, which still makes about 50 steps per real second.
  if (timeScale > 0.0f) Clock().SetFixedDeltaTime(timeScale * kNormalStep);
}

void BulletTime::DoBulletTime(bool status, float dur) {
  animBusy = true;
  timeEnds = Clock().unscaledTime() + dur;
  isBulletTime = status;
  if (status) {
    currentTimeScale = bulletTimeScale;
    SetPhysicsStepForScale(Clock().timeScale());
    MyDebug::Log("BulletTime seconds " + std::to_string(-dur));
  } else {
    timeEnds = 0.0f;
    currentTimeScale = 1.0f;
    Clock().SetFixedDeltaTime(origFixedDeltaTime);
  }
}

void BulletTime::Update() {
  // The end is checked before the pause test, so bullet time runs out on the real clock.
  if (isBulletTime && Clock().unscaledTime() > timeEnds) {
    DoBulletTime(false, std::numeric_limits<float>::infinity());
  }
  const float scale = Clock().timeScale();
  // Easing on from a scale of 0 would unpause the game.
  if (scale == 0.0f) return;
  if (isBulletTime) SetPhysicsStepForScale(scale);
  if (!animBusy) return;
  if (std::abs(scale - currentTimeScale) > kSnapDistance) {
    // At 60 frames a second t is 0.05, so 1.0 first drops to 0.9625 on its way to 0.25. The clamp
    // stops a long frame from overshooting.
    const float t = std::clamp(Clock().unscaledDeltaTime() * kEaseRate, 0.0f, 1.0f);
    Clock().SetTimeScale(scale + (currentTimeScale - scale) * t);
  } else {
    Clock().SetTimeScale(currentTimeScale);
    animBusy = false;
  }
}

void BulletTime::Restore() {
  currentTimeScale = 1.0f;
  Clock().SetFixedDeltaTime(origFixedDeltaTime);
  Clock().SetTimeScale(1.0f);
  animBusy = false;
}

void BulletTime::OnDisable() { Restore(); }
