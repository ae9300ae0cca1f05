#include "game/core/Strada_PostureStatus.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/Strada_PlayerHandler.h"

void Strada_PostureStatus::OnEnable() {
  spawned_ = Strada_PlayerHandler::OnPlayerSpawned.Subscribe([this](Strada_PlayerHandler* p) { player = p; });
}

void Strada_PostureStatus::OnDisable() { Strada_PlayerHandler::OnPlayerSpawned.Unsubscribe(spawned_); }

// Looking back at the car, an unmirrored picture would put the car's left on the screen's
// right; the mirror flip reverses triangle winding, hence the inverted culling.
void Strada_PostureStatus::InvertCamera() {
  cam = gameObject().GetComponentInChildren<engine::Camera>(true);
  engine::Camera* camera = cam.get();
  if (!camera) return;
  camera->flipHorizontal = true;
  camera->invertCulling = true;
}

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
