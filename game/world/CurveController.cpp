/*
 * Eases two bend values toward their targets each frame and hands them to the shaders as global
 * floats, rolling the camera to match the sideways one. Start sets the first values at once; after
 * that SwapTargetsWhenDue flips a target's sign when its random time is up, and Bend follows. The
 * end of a run clears canUpdate, which stops Bend but not the swaps.
 */
#include "game/world/CurveController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "game/core/RunEvents.h"

CurveController* CurveController::Static = nullptr;

namespace {

const engine::GlobalShaderFloat kCurvatureX{"_CurvatureX"};
const engine::GlobalShaderFloat kCurvatureY{"_CurvatureY"};
const engine::GlobalShaderFloat kDistance{"_Dist"};
constexpr float kRollPerCurve = 2000.0f;  // degrees of camera roll per unit of sideways bend
constexpr float kRollRate = 10.0f;

engine::Engine& Eng() { return engine::Engine::Get(); }

}  // namespace

void CurveController::Awake() { Static = this; }

void CurveController::OnDestroy() {
  // Another controller may have taken Static in its Awake before this one is destroyed; that
  // pointer must stay.
  if (Static == this) Static = nullptr;
}

void CurveController::OnEnable() {
  // The run controller's game over freezes the bend where it is.
  endedId_ = RunEvents::OnRunEnded.Subscribe([this](RunEnding) { canUpdate = false; });
}

void CurveController::OnDisable() { RunEvents::OnRunEnded.Unsubscribe(endedId_); }

engine::Quat CurveController::Rolled(const engine::Transform& camera, float curveX) {
  const engine::Vec3 e = camera.localEulerAngles();
  // Pitch and yaw are kept; the default target of -0.0008 gives a roll of -1.6 degrees.
  return engine::EulerDegrees(e.x, e.y, curveX * kRollPerCurve);
}

void CurveController::Start() {
  engine::Random& rng = Eng().presentationRandom();  // the bend is only seen: it never shifts the run's draws
  const float now = Eng().clock().time();
  nextChangeX = now + rng.Range(minMaxDurationX.x, minMaxDurationX.y);
  nextChangeY = now + rng.Range(minMaxDurationY.x, minMaxDurationY.y);
  if (randomStartX) startX = rng.Range(-0.002f, 0.002f);
  if (randomStartY) startY = rng.Range(-0.001f, 0.001f);
  if (engine::Camera* main = engine::Camera::main()) camTrans = &main->gameObject();
  CurveX = startX;
  CurveY = startY;
  kCurvatureX.Set(CurveX);
  kCurvatureY.Set(CurveY);
  if (engine::GameObject* camera = camTrans.get()) camera->transform().SetLocalRotation(Rolled(camera->transform(), CurveX));
}

void CurveController::Update() {
  const float dt = Eng().clock().deltaTime();
  SwapTargetsWhenDue(Eng().clock().time());
  if (canUpdate) Bend(dt);
}

void CurveController::SwapTargetsWhenDue(float now) {
  engine::Random& rng = Eng().presentationRandom();  // the bend is only seen: it never shifts the run's draws
  if (now > nextChangeX) {
    nextChangeX = now + rng.Range(minMaxDurationX.x, minMaxDurationX.y);
    TargetX = -TargetX;
  }
  if (now > nextChangeY) {
    nextChangeY = now + rng.Range(minMaxDurationY.x, minMaxDurationY.y);
    TargetY = -TargetY;
  }
}

void CurveController::Bend(float dt) {
  // At the default 0.16 about a third of the gap is left 7 s after a swap and about 5% after 19 s,
  // so the bend is still moving when the next swap comes. The clamp keeps a very long frame from
  // overshooting.
  const float step = std::clamp(changeSpeed * dt, 0.0f, 1.0f);
  CurveX += (TargetX - CurveX) * step;
  CurveY += (TargetY - CurveY) * step;
  kCurvatureX.Set(CurveX);
  kCurvatureY.Set(CurveY);
  kDistance.Set(Distance);
  if (!camTrans) return;
  engine::Transform* camera = &camTrans->transform();
  const engine::Quat from = camera->localRotation();
  const engine::Quat to = Rolled(*camera, CurveX);
  const float t = std::clamp(kRollRate * dt, 0.0f, 1.0f);
  // Normalised linear blend, taking the short way round.
  const engine::Quat target = glm::dot(from, to) < 0.0f ? -to : to;
  // Blending shortens the quaternion, so it is normalised to stay a pure rotation.
  camera->SetLocalRotation(glm::normalize(from * (1.0f - t) + target * t));
}
