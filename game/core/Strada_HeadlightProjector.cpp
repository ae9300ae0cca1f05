/*
 * Start builds a flat, transparent plane as a child of the lamp, hidden until Update first finds
 * the light on. Each frame Update then copies the lamp's state into the plane's colour and derives
 * reach and angle, which ShapePool turns into size and position.
 */
#include "game/core/Strada_HeadlightProjector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Strada_GamePlayHandler.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void Strada_HeadlightProjector::Start() {
  gpHandler = Strada_GamePlayHandler::Instance();
  headlight = gameObject().GetComponentInParent<engine::Light>();
  MakePool();
}

void Strada_HeadlightProjector::MakePool() {
  // One mesh serves all lamps, but each gets its own material because the colour is set per lamp.
  static const auto mesh = engine::MeshBuilder::Plane(1.0f, 1.0f);
  engine::GameObject* pool = engine::CreateObject("HeadlightPool", &transform());
  pool->SetLayer(gameObject().layer());
  auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
  material->SetTransparent(true);
  projector = pool->AddComponent<engine::MeshRenderer>(mesh, material);
  pool->SetActive(false);
}

void Strada_HeadlightProjector::Update() {
  engine::MeshRenderer* pool = projector.get();
  engine::Light* light = headlight.get();
  if (!pool) return;
  const bool on = light && light->isActiveAndEnabled();
  pool->gameObject().SetActive(on);
  if (!on) return;
  // Ranges from 50 to 200 map to 0 to 1. A range of 125 gives r = 0.5, so a reach of 25 m, an
  // angle of 35 degrees and a width of about 15.8 m.
  const float r = std::clamp((light->range - 50.0f) / 150.0f, 0.0f, 1.0f);
  const Strada_GamePlayHandler* handler = gpHandler.get();
  // With no handler the brighter factor applies.
  const float k = handler && handler->dayOrNight == DayOrNight::Day ? 0.05f : 0.25f;
  pool->material().SetColor(light->color * light->intensity * k);
  farClipPlane = 10.0f + 30.0f * r;
  fieldOfView = 40.0f - 10.0f * r;
  ShapePool();
}

void Strada_HeadlightProjector::ShapePool() {
  engine::Transform& pool = projector->transform();
  const float width = 2.0f * farClipPlane * std::tan(0.5f * fieldOfView * kDegToRad);
  // Level with the road whatever the lamp's pitch.
  pool.SetRotation(engine::EulerDegrees(0.0f, transform().eulerAngles().y, 0.0f));
  // Half the reach ahead, so the plane runs from the lamp to farClipPlane.
  pool.SetPosition(transform().position() + transform().forward() * (0.5f * farClipPlane) -
                   engine::Vec3(0.0f, groundDrop, 0.0f));
  pool.SetLocalScale(engine::Vec3(width, 1.0f, farClipPlane));
}
