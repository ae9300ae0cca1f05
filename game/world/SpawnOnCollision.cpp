/*
 * Answers a hit by a traffic car with effects at the first contact point, unrotated, as long as
 * the cap and the cooldown allow.
 */
#include "game/world/SpawnOnCollision.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/core/WorldLayers.h"

void SpawnOnCollision::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != WorldLayers::kTrafficCar) return;
  const float now = engine::Engine::Get().clock().time();
  // Refused hits use up nothing. After a spawn at 10 s with a threshold of 1, the next needs a
  // time beyond 11 s.
  if (now <= step || spawns >= maxSpawns || spawnTemplates.empty() || collision.contacts.empty()) return;
  spawns += 1;
  step = now + timeTreshold;
  const engine::Vec3 at = collision.contacts.front().point;
  for (const engine::Template& effect : spawnTemplates) effect.Instantiate(at, engine::kIdentity);
}
