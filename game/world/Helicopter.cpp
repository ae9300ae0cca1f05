/*
 * Three time-driven waves give an offset from the player car each frame, Follow turns it into a
 * target, and Smooth eases animPos towards that target. The object is placed at animPos before
 * Drop reads its position. Nothing moves until the delayed SetUp has found the car and the time
 * score has passed one second. After game over, Update only flies the object forward and up.
 */
#include "game/world/Helicopter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"

namespace {

constexpr float kSetUpAfter = 1.0f;
constexpr float kFollowAfterRunSeconds = 1.0f;
constexpr float kDropAfterRunSeconds = 8.0f;
constexpr float kDropAhead = 22.0f;      // only drops this far in front of the car
constexpr float kHoldFireAfterBoost = 3.0f;
constexpr float kCruiseZSpeed = 10.0f;
constexpr float kBoostZSpeed = 3.0f;

float Now() { return engine::Engine::Get().clock().time(); }

// Triangle wave from 0 up to length and back, for a of zero or more: with length 6, a = 4 gives 4,
// a = 8 gives 4 again and a = 12 gives 0.
float PingPong(float a, float length) { return length - std::fabs(std::fmod(a, 2.0f * length) - length); }

// The clamp makes a long frame land on the target instead of overshooting it.
float Towards(float from, float to, float fraction) { return from + (to - from) * engine::Clamp01(fraction); }

}  // namespace

void Helicopter::Start() {
  setupDone = false;
  initPlacementDone = false;
  Invoke("SetUp", [this] { SetUp(); }, kSetUpAfter);
}

void Helicopter::SetUp() {
  const Strada_PlayerHandler* car = engine::FindObjectOfType<Strada_PlayerHandler>();
  if (!car) {
    engine::Log::Warning("No player found");
    return;
  }
  player = &car->gameObject();
  targetPos = car->transform().position();
  transform().SetPosition(targetPos - engine::axis::forward * 10.0f + engine::axis::up * 5.0f);
  setupDone = true;
}

void Helicopter::ChangeXPos() { xPos = 10.0f * std::sin(1.5f * Now()); }

void Helicopter::ChangeYPos() { yPos = PingPong(2.0f * Now(), 6.0f) + 2.0f; }

void Helicopter::ChangeZPos() {
  const float t = Now();
  zSin = 2.0f * std::sin(1.7f * t);
  // Sweeps 1 to 41 units ahead and back in about 8.9 seconds. Drop needs more than 22, so drops
  // fall only in the far part of the sweep.
  zPos = PingPong(9.0f * t, 40.0f) + 1.0f;
}

void Helicopter::Update() {
  GameManager* game = GameManager::Instance;
  if (!setupDone || !player || !game || game->getTimeScore() <= kFollowAfterRunSeconds) return;
  const float dt = engine::Engine::Get().clock().deltaTime();
  if (game->gameOver) {
    transform().Translate((engine::axis::forward * 20.0f + engine::axis::up * 2.0f) * dt);
    return;
  }
  ChangeXPos();
  ChangeYPos();
  ChangeZPos();
  Follow(player->transform().position(), game->playerSuperBoost);
  Smooth(dt);
  // Replaces what Smooth has just eased from the unset starting position, so the first visible
  // frame is the entry point.
  if (!initPlacementDone) {
    // Enters from behind and above.
    initPlacementDone = true;
    nextDrop = Now() + dropRate;
    animPos = {targetPos.x, targetPos.y + 5.0f, targetPos.z - 10.0f};
  }
  transform().SetPosition(animPos);
  if (game->getTimeScore() > kDropAfterRunSeconds) Drop();
}

// Over the car while a boost lasts, and no drops until a while after it.
void Helicopter::Follow(const engine::Vec3& car, bool boosting) {
  targetPos = {xPos, car.y + yPos, car.z + zPos + zSin};
  if (boosting) {
    // Pushed forward again on each boosting frame, so the three seconds count from the last one.
    nextDrop = Now() + kHoldFireAfterBoost;
    zSpeed = kBoostZSpeed;
    targetPos.z = car.z + zSin + 1.0f;
  } else {
    zSpeed = engine::Lerp(zSpeed, kCruiseZSpeed, 0.275f * engine::Engine::Get().clock().deltaTime());
  }
}

void Helicopter::Smooth(float dt) {
  animPos.x = Towards(animPos.x, targetPos.x, 0.7f * dt);
  animPos.y = Towards(animPos.y, targetPos.y, 0.8f * dt);
  animPos.z = Towards(animPos.z, targetPos.z, zSpeed * dt);
}

void Helicopter::Drop() {
  const float now = Now();
  engine::Random& rng = engine::Rng();
  // A finished burst schedules the next: a dropRate of 1.5 with a dropPause of 9 waits 10.5
  // seconds.
  if (dropID >= drops) {
    dropID = 0;
    dropRate = rng.Range(1.0f, 2.0f);
    drops = rng.Range(2, 4);
    nextDrop = now + dropRate + static_cast<float>(dropPause);
  }
  if (now <= nextDrop || !player) return;
  // nextDrop is left as it is here, so a due drop falls as soon as the helicopter is far enough
  // ahead.
  if (transform().position().z <= player->transform().position().z + kDropAhead) return;
  nextDrop = now + dropRate;
  if (dropping) drops_.Take(dropping, transform().position(), rng.Rotation());
  dropID += 1;
}
