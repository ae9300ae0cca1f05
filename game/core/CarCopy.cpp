/*
 * Gives GameManager the car's own transform, then the body's and the wheels'.
 */
#include "game/core/CarCopy.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

void CarCopy::Send() {
  if (!GameManager::Instance || !body || !wheels) return;
  GameManager::Instance->CarCopyData(transform(), body->transform(), wheels->transform());
}
