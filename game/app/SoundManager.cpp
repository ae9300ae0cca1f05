#include "game/app/SoundManager.h"

#include "game/core/utils/SingleInstance.h"

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::Awake() { ClaimSingleInstance(Instance, *this); }

void SoundManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void SoundManager::TimeAdd() {}

void SoundManager::BoostMode(bool /*status*/) {}

void SoundManager::BonusCollected() {}

void SoundManager::UnlockedSomething() {}
