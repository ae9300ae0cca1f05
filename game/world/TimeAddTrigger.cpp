/*
 * Adds time to the run clock on a touch and keeps a self-placed gate ahead of the car.
 * nextHitPossible holds back both touches and the jump past a missed gate, while initDone holds
 * back only the latter.
 */
#include "game/world/TimeAddTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/world/BoxSight.h"

namespace {

constexpr float kFirstTouchDelay = 2.0f;
constexpr float kMissedBy = 10.0f;
constexpr float kReadyAfter = 1.0f;

float Now() { return engine::Engine::Get().clock().time(); }

}  // namespace

bool TimeAddTrigger::isReady() const { return Now() > nextHitPossible; }

void TimeAddTrigger::Start() {
  if (manualPosition) {
    // Already in the past, so a gate placed by hand counts from the start.
    nextHitPossible = -999.0f;
  } else {
    player = engine::FindObjectOfType<Strada_PlayerHandler>();
    // Jumps add to the present z, so starting from zero puts the first gate at autoPosCycle.
    transform().SetPosition(engine::Vec3(0.0f));
    JumpForward();
    nextHitPossible = Now() + kFirstTouchDelay;
  }
  Invoke("Ready", [this] { Ready(); }, kReadyAfter);
}

// The car may be spawned after the gate woke, so it is looked for again here.
void TimeAddTrigger::Ready() { initDone = Player() != nullptr; }

void TimeAddTrigger::JumpForward() {
  transform().SetPosition({0.0f, 0.0f, transform().position().z + static_cast<float>(autoPosCycle)});
}

void TimeAddTrigger::Update() {
  if (!initDone || manualPosition || !isReady()) return;
  const Strada_PlayerHandler* car = Player();
  // A gate at 168 jumps once the car is beyond 178, one cycle per frame at most.
  if (car && car->transform().position().z > transform().position().z + kMissedBy) JumpForward();
}

// The trigger sits on a layer only the player car meets.
void TimeAddTrigger::OnTriggerEnter(engine::Collider&) {
  if (!isReady()) return;
  // Moved on before anything else, so another touch within delay adds no second bonus.
  nextHitPossible = Now() + delay;
  if (GameManager::Instance) GameManager::Instance->AddBonusTime(bonusSeconds);
  if (manualPosition) {
    gameObject().SetActive(false);
  } else {
    JumpForward();
  }
}

bool TimeAddTrigger::Sight(Sighting& out) const { return isReady() && BoxSight::Of(gameObject(), SightRole::Prize, out); }

Strada_PlayerHandler* TimeAddTrigger::Player() { return engine::FindCached(player); }
