#include "game/services/MainosManager.h"

#include "game/core/utils/SingleInstance.h"

MainosManager* MainosManager::Instance = nullptr;

void MainosManager::Awake() { ClaimSingleInstance(Instance, *this); }

void MainosManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void MainosManager::GameStart() {}
