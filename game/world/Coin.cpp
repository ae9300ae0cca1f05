/*
 * Takes a coin through one life each time it is enabled. OnEnable starts the rise, and from there
 * the end of one tween picks the next step: a quick drop straight into the flight, or a bounce
 * that ends in Land, where the coin flies, waits or is hidden. The flight is split: a tween
 * advances myJourneyPercent and Update turns it into a position. Update also ends the coin when
 * its lifespan is over, whatever step it is in.
 */
#include "game/world/Coin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/WorldLayers.h"
#include "game/world/RoadEvents.h"

namespace {

constexpr float kJumpHeight = 6.0f;
constexpr float kQuickDropReachSq = 200.0f;  // about 14 m, tested at the top of the jump
constexpr float kLandingReachSq = 100.0f;    // 10 m, tested on landing
constexpr float kQuickMagnetTime = 0.2f;
constexpr float kDefaultMagnetTime = 0.225f;
constexpr float kBlinkLead = 2.0f;
constexpr float kBlinkLeadSpread = 0.4f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Now() { return engine::Engine::Get().clock().time(); }

}  // namespace

void Coin::Awake() {
  if (gameObject().transform().childCount() > 0) {
    rendi = gameObject().transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>();
  }
}

void Coin::OnEnable() {
  busy = false;
  ready = false;
  if (rendi) rendi->SetEnabled(true);
  const float now = Now();
  removeAt = now + lifespan;
  // Blinking starts 2 to 2.4 s before removal, so 9.6 to 10 s into the default life of 12 s; the
  // random part keeps coins enabled together from blinking in step.
  blinkAfter = now + lifespan - kBlinkLead - kBlinkLeadSpread * engine::Rng().Value();
  birthPos = transform().localPosition();
  engine::TweenManager::LocalMove(transform(), birthPos + engine::axis::up * kJumpHeight, jumpTime * 0.5f)
      .SetEase(engine::Ease::Linear)
      .SetClock(engine::TweenClock::FixedStep)
      .OnComplete([this] { TopOfJump(); });
}

void Coin::TopOfJump() {
  // The height of the jump counts in this distance: with the car level with birthPos, 200 - 6 * 6
  // = 164 leaves a reach of about 12.8 m along the ground.
  if (autoMagnet || SquaredDistanceToPlayer() < kQuickDropReachSq) {
    magnetTime = kQuickMagnetTime;
    engine::TweenManager::LocalMove(transform(), birthPos, jumpTime * 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetClock(engine::TweenClock::FixedStep)
        .OnComplete([this] { Attract(); });
    return;
  }
  engine::TweenManager::LocalMove(transform(), birthPos, jumpTime)
      .SetEase(engine::Ease::OutBounce)
      .SetClock(engine::TweenClock::FixedStep)
      .OnComplete([this] { Land(); });
}

// A coin with no road under it is gone; one out of reach waits where it fell.
void Coin::Land() {
  ready = true;
  const engine::Vec3 down = -transform().up();
  // The ray starts one unit above the coin and is 2 long, so it finds road down to one unit below
  // it.
  const engine::Vec3 from = transform().position() - down;
  if (!engine::Physics::Raycast(from, down, 2.0f, WorldLayers::Bit(WorldLayers::kRoadSurface))) {
    Picked();
    return;
  }
  if (SquaredDistanceToPlayer() < kLandingReachSq) Attract();
}

void Coin::Attract() {
  ready = true;
  busy = true;
  GameManager* game = GameManager::Instance;
  engine::Transform* player = game ? game->getPlayer() : nullptr;
  target = player ? &player->gameObject() : nullptr;
  // The start stays fixed while Update reads the car's position anew each frame, so the coin still
  // meets a moving car when the percentage reaches 1.
  startPos = transform().position();
  myJourneyPercent = 0.0f;
  engine::TweenManager::To(myJourneyPercent, 1.0f, magnetTime, this)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([this] { Arrive(); });
}

void Coin::Arrive() {
  if (target) transform().SetPosition(target->transform().position());
  RoadEvents::OnCoinCollected.Invoke();
  Picked();
}

void Coin::Update() {
  const float now = Now();
  if (busy && target) {
    const engine::Vec3 to = target->transform().position();
    transform().SetPosition(startPos + (to - startPos) * engine::Clamp01(myJourneyPercent));
  }
  Blink(now);
  if (now > removeAt) {
    removeAt = kInfinity;
    Picked();
  }
}

void Coin::Blink(float now) {
  if (now <= blinkAfter || now <= nextBlink) return;
  nextBlink = now + blinkRate;
  if (rendi) rendi->SetEnabled(!rendi->enabled());
}

void Coin::Picked() { gameObject().SetActive(false); }

void Coin::OnDisable() {
  busy = false;
  ready = false;
  magnetTime = kDefaultMagnetTime;
  // The callbacks capture this coin: a tween left running could move or collect it after it was
  // hidden.
  engine::TweenManager::KillTarget(&transform());
  engine::TweenManager::KillTarget(&myJourneyPercent);
}

// Traffic knocks a waiting coin towards the car, and so does the car itself.
void Coin::OnTriggerEnter(engine::Collider& other) {
  const int layer = other.gameObject().layer();
  // ready keeps a touch from starting the flight during the pop-up, and busy keeps a second touch
  // from restarting it from a new startPos.
  if (ready && !busy && (layer == WorldLayers::kTrafficCar || layer == WorldLayers::kPlayerCar)) Attract();
}

bool Coin::Sight(Sighting& out) const {
  if (!ready || busy || !gameObject().activeInHierarchy()) return false;
  out = {transform().position(), engine::Vec3(0.0f), engine::Vec3(0.5f), SightRole::Prize};
  return true;
}

float Coin::SquaredDistanceToPlayer() const {
  GameManager* game = GameManager::Instance;
  if (!game || !game->getPlayer()) return kInfinity;
  const engine::Vec3 d = game->getPlayerPos() - transform().position();
  return glm::dot(d, d);
}
