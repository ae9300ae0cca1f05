/*
 * Emits count particles at each enable, and does nothing without a ParticleBurst.
 */
#include "game/world/BurstOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"

void BurstOnEnable::OnEnable() {
  if (auto* burst = gameObject().GetComponent<engine::ParticleBurst>()) burst->Emit(count);
}
