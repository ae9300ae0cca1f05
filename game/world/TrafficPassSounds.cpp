/*
 * Detects the frame in which a pooled car's distance ahead of the player drops from positive to
 * zero or below, and plays the pass from that car's own source. lastAhead_ runs parallel to the
 * pool's list by index.
 */
#include "game/world/TrafficPassSounds.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/ClipLibrary.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"

void TrafficPassSounds::Awake() {
  passBy = ClipLibrary::Get("PassBy");
  horn = ClipLibrary::Get(Strada_StradaProperties::Instance().hornClip);
}

void TrafficPassSounds::Update() {
  Strada_TrafficPooling* pool = Strada_TrafficPooling::Instance();
  engine::Transform* player = GameManager::Instance ? GameManager::Instance->getPlayer() : nullptr;
  if (!pool || !player) return;
  const engine::Vec3 at = player->position();
  // Zero does not count as ahead, so a car's first measured frame cannot be a pass.
  if (lastAhead_.size() != pool->_trafficCars.size()) lastAhead_.assign(pool->_trafficCars.size(), 0.0f);
  engine::Random& chance = engine::Engine::Get().presentationRandom();
  for (size_t i = 0; i < pool->_trafficCars.size(); ++i) {
    Strada_TrafficCar* car = pool->_trafficCars[i].get();
    if (!car || !car->gameObject().activeInHierarchy()) continue;
    const engine::Vec3 p = car->transform().position();
    const float ahead = p.z - at.z;
    const float beside = std::fabs(p.x - at.x);
    const bool passed = lastAhead_[i] > 0.0f && ahead <= 0.0f;
    // Stored before the checks below, so a pass out of reach is used up too.
    lastAhead_[i] = ahead;
    engine::AudioSource* source = car->engineSoundSource.get();
    if (!passed || beside > passReach || !source) continue;
    // Full volume at no sideways distance, 0.7 at 3 and 0.4 at the full reach of 6.
    source->PlayOneShot(passBy, 1.0f - 0.6f * beside / passReach);
    if (beside < honkReach && chance.Value() < honkChance) source->PlayOneShot(horn, 0.8f);
  }
}
