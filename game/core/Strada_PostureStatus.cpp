#include "game/core/Strada_PostureStatus.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/Strada_PlayerHandler.h"

void Strada_PostureStatus::OnEnable() {
  spawned_ = Strada_PlayerHandler::OnPlayerSpawned.Subscribe([this](Strada_PlayerHandler* p) { player = p; });
}

void Strada_PostureStatus::OnDisable() { Strada_PlayerHandler::OnPlayerSpawned.Unsubscribe(spawned_); }

void Strada_PostureStatus::InvertCamera() { cam = gameObject().GetComponentInChildren<engine::Camera>(true); }

void Strada_PostureStatus::Update() {
  if (!cam) {
    InvertCamera();
    return;
  }
  const Strada_PlayerHandler* car = player.get();
  if (!car) return;
  cam->transform().SetPositionAndRotation(car->transform().position() + transformOffset,
                                          engine::EulerDegrees(rotationOffset));
}
