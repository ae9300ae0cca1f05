/*
 * Points a copied segment's obstacle list at the copy's own children, then switches each one on or
 * off at random.
 */
#include "game/world/RandomObstacles.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/Random.h"

void RandomObstacles::Awake() { AdoptCopiedObstacles(); }

void RandomObstacles::AdoptCopiedObstacles() {
  for (engine::GameObject*& obstacle : obstacles) {
    // Entries already under this object are kept, so repeated calls change nothing.
    if (!obstacle || obstacle->transform().IsChildOf(transform())) continue;
    const RandomObstacles* source = obstacle->GetComponentInParent<RandomObstacles>();
    obstacle = source ? engine::CounterpartIn(transform(), source->transform(), obstacle->transform()) : nullptr;
  }
  // Drops entries without a counterpart, since Randomize dereferences each one unchecked.
  std::erase(obstacles, nullptr);
}

void RandomObstacles::Randomize() {
  AdoptCopiedObstacles();  // the pooler may call this before the copy has woken
  for (engine::GameObject* obstacle : obstacles) {
    obstacle->SetActive(false);
    if (engine::Rng().Value() < 0.5f) obstacle->SetActive(true);
  }
}
