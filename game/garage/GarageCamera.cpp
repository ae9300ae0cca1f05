#include "game/garage/GarageCamera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void GarageCamera::LateUpdate() {
  const float phase = engine::Engine::Get().clock().unscaledTime() / swaySeconds * glm::two_pi<float>();
  PlaceAt(centreDegrees + swayDegrees * std::sin(phase));
}

void GarageCamera::PlaceAt(float bearingDegrees) {
  const float bearing = glm::radians(bearingDegrees);
  const engine::Vec3 eye = target + engine::Vec3(std::sin(bearing) * distance, height, std::cos(bearing) * distance);
  transform().SetPositionAndRotation(eye, engine::LookRotation(target - eye));
}
