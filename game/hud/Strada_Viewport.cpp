/*
 * Keeps a marker beside the player's car by projecting a world point to the screen each frame, and
 * lights it from the traffic contact the player handler records for that side. LateUpdate first
 * has to find the car; from the following frame on it places the marker and sets its opacity.
 */
#include "game/hud/Strada_Viewport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Strada_PlayerHandler.h"

namespace {
constexpr float kSideOffset = 1.0f;  // metres beside the car's centre
}

void Strada_Viewport::Awake() {
  rect_ = gameObject().GetComponent<engine::RectTransform>();
  canvas_ = gameObject().GetComponentInParent<engine::Canvas>();
}

void Strada_Viewport::LateUpdate() {
  // The search repeats every frame until a vehicle exists. The frame that finds it only stores the
  // references, so placing begins one frame later.
  if (!target) {
    if (auto* car = engine::FindObjectOfType<engine::VehicleController>()) {
      target = &car->gameObject();
      player_ = car->gameObject().GetComponentInChildren<Strada_PlayerHandler>();
    }
    return;
  }
  Place();
  // Hiding by alpha keeps the object active, so its position goes on following the car while
  // unlit.
  if (marker) marker->color.a = SideTouched() ? litAlpha : 0.0f;
}

bool Strada_Viewport::SideTouched() const {
  const Strada_PlayerHandler* player = player_.get();
  if (!player || player->gameOver) return false;
  // An empty car name means nothing is being touched on that side.
  return !(leftSide ? player->currentTrafficCarNameLeft : player->currentTrafficCarNameRight).empty();
}

void Strada_Viewport::Place() {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Window* window = engine::Window::Current();
  // The scale test also protects the division at the end of this method.
  if (!camera || !window || !rect_ || !canvas_ || canvas_->scale() <= 0.0f) return;
  // The offset runs along the world X axis, not the car's own, so the marker keeps its side when
  // the car turns.
  const engine::Vec3 beside = target->transform().position() + engine::Vec3(leftSide ? -kSideOffset : kSideOffset, 0.0f, 0.0f);
  const engine::Vec2 screen{static_cast<float>(window->width()), static_cast<float>(window->height())};
  // The result is in window pixels. At a canvas scale of 2, a point at (960, 300) becomes the
  // anchored position (480, 150).
  const engine::Vec3 point = camera->WorldToScreenPoint(beside, screen);
  if (point.z <= 0.0f) return;  // behind the camera: the crash fly-past has left the car
  // The marker is pinned to the canvas's bottom-left corner, so its position is the screen
  // point in canvas units.
  rect_->anchoredPosition = engine::Vec2(point.x, point.y) / canvas_->scale();
}
