/*
 * Works out the camera's pose afresh each frame from real time, so the sway goes on while game
 * time is stopped; only the sideways shift carries over between frames.
 */
#include "game/garage/GarageCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void GarageCamera::LateUpdate() {
  const engine::Clock& clock = engine::Engine::Get().clock();
  const float wanted = sideView && sideView->activeInHierarchy() ? sideShift : 0.0f;
  // Closes a share of the remaining gap: at rate 4, a 0.1 second frame covers 40% of it. The clamp
  // stops a long frame from overshooting.
  shift_ += (wanted - shift_) * std::clamp(clock.unscaledDeltaTime() * shiftRate, 0.0f, 1.0f);
  const float phase = clock.unscaledTime() / swaySeconds * glm::two_pi<float>();
  // With the default values the bearing runs between 10 and 60 degrees.
  PlaceAt(centreDegrees + swayDegrees * std::sin(phase));
}

void GarageCamera::PlaceAt(float bearingDegrees) {
  const float bearing = glm::radians(bearingDegrees);
  const engine::Vec3 eye = target + engine::Vec3(std::sin(bearing) * distance, height, std::cos(bearing) * distance);
  // Left of the view, level with the floor: the car moves right on the screen.
  const engine::Vec3 left(std::cos(bearing), 0.0f, -std::sin(bearing));
  const engine::Vec3 look = target + left * shift_;
  transform().SetPositionAndRotation(eye, engine::LookRotation(look - eye));
}
