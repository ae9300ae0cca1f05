/*
 * Gives a traffic car a chance to turn golden when it is enabled, and takes the look off again in
 * PlayerHitMe; goldenCarSpawned on the run controller makes one golden car bar the next.
 */
#include "game/world/GoldenCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/world/RandomCarColor.h"
#include "game/world/RoadEvents.h"
#include "game/world/Strada_TrafficCar.h"

namespace {
constexpr float kEarliestRunSeconds = 30.0f;
constexpr float kChance = 0.6f;
}  // namespace

void GoldenCar::OnEnable() {
  GameManager* game = GameManager::Instance;
  if (!game || game->goldenCarSpawned) return;
  // Up to 30 s into the run the first test returns early and no random number is drawn.
  if (game->getTimeScore() <= kEarliestRunSeconds || engine::Rng().Value() >= kChance) return;
  game->goldenCarSpawned = true;
  if (randomCarColor) randomCarColor->SetEnabled(false);
  if (rendi) rendi->sharedMaterial = goldMat;
  if (trafficScript) trafficScript->isGolden = true;
  if (halo) halo->SetActive(true);
  RoadEvents::OnGoldenCarSpawned.Invoke();
}

void GoldenCar::PlayerHitMe() {
  if (RandomCarColor* colors = randomCarColor.get()) {
    colors->SetEnabled(true);
    colors->ManualUpdate();
  }
  if (halo) halo->SetActive(false);
  RoadEvents::OnGoldenCarWrecked.Invoke();
}
