#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

// The main camera's object, or nullptr while there is none; the world follows its z.
inline engine::GameObject* MainCameraObject() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? &camera->gameObject() : nullptr;
}
