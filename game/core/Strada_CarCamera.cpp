/*
 * Drives the play camera: an opening glide, then a view that follows the car, then a fly-past once
 * the car has died. The car arrives through the spawn event, or through FindCar when LateUpdate
 * has none. Update only records a view switch and FixedUpdate smooths the speed; LateUpdate does
 * the moving, after the car's own updates. Each LateUpdate that has a car ends in
 * KeepListenerLevel, which stores the positions that SmoothApproach and FlyPast read on the next
 * frame.
 */
#include "game/core/Strada_CarCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/ChaseCameraAnchor.h"
#include "engine/vehicle/HoodCameraAnchor.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/input/Input.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kOpeningSeconds = 1.5f;
constexpr float kOpeningSpeed = 3.0f;    // m/s along the road
constexpr float kTopApproachSeconds = 3.0f;
constexpr float kNearZero = 0.00001f;

engine::Clock& Clock() { return engine::Engine::Get().clock(); }

bool NearZero(const Vec3& v) { return glm::length(v) < kNearZero; }

bool SuperBoostOn() { return GameManager::Instance && GameManager::Instance->playerSuperBoost; }

template <class Anchor>
engine::GameObject* FindAnchor(engine::GameObject& car) {
  Anchor* anchor = car.GetComponentInChildren<Anchor>(true);
  return anchor ? &anchor->gameObject() : nullptr;
}
}  // namespace

// Stores a deadline in game time, and a new call replaces the old one: Shake(1) followed half a
// second later by Shake(0.2) ends after 0.7 s in total.
void Strada_CarCamera::Shake(float dur) { shakingUntil = Clock().time() + dur; }

bool Strada_CarCamera::isShaking() const { return Clock().time() < shakingUntil; }

// Only the counter flips here. LateUpdate translates it into cameraMode after placing the view, so
// the new view appears one frame later.
void Strada_CarCamera::ChangeCamera() { cameraSwitchCount = cameraSwitchCount == 0 ? 1 : 0; }

void Strada_CarCamera::Awake() { loadTime_ = Clock().time(); }

void Strada_CarCamera::Start() {
  cam = gameObject().GetComponent<engine::Camera>();
  transform().SetPositionAndRotation(Vec3(6.0f, 2.0f, 55.0f), engine::EulerDegrees(6.0f, -35.0f, -5.0f));
  // The listener moves to a child object so that KeepListenerLevel can place it apart from the
  // camera; the camera's own one goes first, leaving a single listener here.
  if (auto* own = gameObject().GetComponent<engine::AudioListener>()) engine::Destroy(own);
  engine::GameObject* listener = engine::CreateObject("Audio Listener", &transform());
  listener->AddComponent<engine::AudioListener>();
  audioListener = listener;
  tmp = 5.0f;
}

// The handlers capture this, so the ids are kept for OnDisable to unsubscribe with; otherwise the
// events would go on calling a disabled camera.
void Strada_CarCamera::OnEnable() {
  spawnedId_ = Strada_PlayerHandler::OnPlayerSpawned.Subscribe([this](Strada_PlayerHandler* p) { OnPlayerSpawned(p); });
  diedId_ = Strada_PlayerHandler::OnPlayerDied.Subscribe([this](Strada_PlayerHandler* p) { OnPlayerCrashed(p); });
}

void Strada_CarCamera::OnDisable() {
  Strada_PlayerHandler::OnPlayerSpawned.Unsubscribe(spawnedId_);
  Strada_PlayerHandler::OnPlayerDied.Unsubscribe(diedId_);
}

void Strada_CarCamera::OnPlayerSpawned(Strada_PlayerHandler* player) {
  if (player) TakeCar(player->gameObject());
}

// A later OnPlayerSpawned does not clear this flag.
void Strada_CarCamera::OnPlayerCrashed(Strada_PlayerHandler*) { gameover = true; }

void Strada_CarCamera::TakeCar(engine::GameObject& car) {
  playerCar = &car;
  playerRigid = car.GetComponent<engine::Rigidbody>();
  hoodCam = FindAnchor<engine::HoodCameraAnchor>(car);
  tpsCam = FindAnchor<engine::ChaseCameraAnchor>(car);
  mirrors = engine::FindObject("Mirrors");
  ShowMirrors(false);  // until the hood view is on
}

void Strada_CarCamera::ShowMirrors(bool shown) {
  if (mirrors && mirrors->activeSelf() != shown) mirrors->SetActive(shown);
}

// Fallback for a frame without a car. It finds the car and its body only; the anchors that
// ChaseView and HoodView need come from TakeCar.
void Strada_CarCamera::FindCar() {
  if (auto* controller = engine::FindObjectOfType<engine::VehicleController>()) {
    playerCar = &controller->gameObject();
    playerRigid = controller->rigidbody();
  }
}

void Strada_CarCamera::Update() {
  if (engine::Input::GetKeyDown(changeCameraKey)) ChangeCamera();
}

void Strada_CarCamera::FixedUpdate() {
  if (engine::Rigidbody* body = playerRigid.get()) {
    const float carSpeed = glm::length(body->velocity()) * 3.6f;
    // Closes part of the gap to the car's km/h at each step: from 0 with the car at 20 m/s (72
    // km/h), a 0.02 s step covers 3 percent and gives 2.16.
    speed = engine::Lerp(speed, carSpeed, std::clamp(Clock().deltaTime() * 1.5f, 0.0f, 1.0f));
  }
}

float Strada_CarCamera::SinceLoad() const { return Clock().time() - loadTime_; }

void Strada_CarCamera::LateUpdate() {
  if (!playerCar) {
    FindCar();
    return;
  }
  // The body is looked up again each frame because it can change on the same car. When it is gone,
  // playerRigid becomes null and the branch below glides instead of following.
  if (auto* body = playerCar->GetComponent<engine::Rigidbody>(); body != playerRigid.get()) {
    playerRigid = body;
  }
  if (!cam) cam = gameObject().GetComponent<engine::Camera>();
  const float dt = Clock().deltaTime();
  if (SinceLoad() < kOpeningSeconds || !playerRigid) {
    transform().Translate(engine::axis::forward * kOpeningSpeed * dt, true);
  } else {
    // The field of view is left alone during a super boost; the views still update its target, so
    // it eases back from wherever the boost left it.
    if (!SuperBoostOn()) EaseFieldOfView(dt);
    if (gameover) {
      FlyPast(dt);
    } else {
      FollowView(dt);
    }
    cameraMode = cameraSwitchCount == 1 ? CameraMode::FPS : CameraMode::TPS;
  }
  KeepListenerLevel();
}

void Strada_CarCamera::EaseFieldOfView(float dt) {
  if (engine::Camera* c = cam.get()) {
    c->fieldOfView = engine::Lerp(c->fieldOfView, targetFieldOfView, std::clamp(dt * 3.0f, 0.0f, 1.0f));
  }
}

void Strada_CarCamera::FlyPast(float dt) {
  GameManager* gm = GameManager::Instance;
  // Until the run controller declares the run over, the camera coasts instead, and only at full
  // time scale.
  if (gm && gm->gameOver) {
    const bool gentleEnd = gm->killedByDestroyer || gm->goal;
    // With tmp starting at 5, a crash begins at 45 units per second forward and 7.5 up, a gentle
    // end at 10 and 1.
    const Vec3 local = gentleEnd ? Vec3(0.0f, 0.2f, 2.0f) : Vec3(0.0f, 1.5f, 9.0f);
    transform().Translate(local * dt * tmp, false);
    // Fades on unscaled time, so slow motion slows the movement but not the fade.
    tmp = engine::Lerp(tmp, 0.0f, std::clamp(Clock().unscaledDeltaTime(), 0.0f, 1.0f));
  } else if (Clock().timeScale() >= 1.0f) {
    // currentT is already last frame's z step, so it is not multiplied by dt; the lower bound of 0
    // keeps the camera from sliding backwards.
    transform().Translate(engine::axis::forward * std::max(currentT, 0.0f), true);
  }
}

void Strada_CarCamera::FollowView(float dt) {
  switch (cameraMode) {
    case CameraMode::Top:
      TopView(dt);
      ShowMirrors(false);
      break;
    case CameraMode::FPS:
      if (hoodCam) {
        HoodView(dt);
        ShowMirrors(true);
      } else {
        // Without a hood anchor the switch falls back, and the chase view takes over on the next
        // frame.
        cameraSwitchCount = 0;
      }
      break;
    case CameraMode::TPS:
      if (tpsCam) {
        ChaseView(dt);
        ShowMirrors(false);  // the mirrors belong to the hood view only
      } else {
        cameraSwitchCount = 0;
      }
      break;
  }
  AddSpeedShake();
}

void Strada_CarCamera::AddSpeedShake() {
  if (Strada_StradaProperties::Instance()._shakeCamera) {
    targetPosition += shakeRandom_.InsideUnitSphere() * speed * maxShakeAmount;
  }
}

void Strada_CarCamera::EaseRotationTowards(const Quat& target, float dt) {
  transform().SetRotation(glm::slerp(transform().rotation(), target, std::clamp(dt * 2.0f, 0.0f, 1.0f)));
}

// During a super boost the offset has a constant length and only its direction varies; a plain
// shake varies in both. A shake during the boost swaps in shortShake rather than adding to
// boostShake.
Vec3 Strada_CarCamera::Jitter() const {
  if (SuperBoostOn()) return shakeRandom_.OnUnitSphere() * (isShaking() ? shortShake : boostShake);
  if (isShaking()) return shakeRandom_.InsideUnitSphere() * shortShake;
  return Vec3(0.0f);
}

void Strada_CarCamera::ChaseView(float dt) {
  EaseRotationTowards(engine::EulerDegrees(rotation / 3.0f, 0.0f, 0.0f), dt);
  const Vec3 anchor = tpsCam->transform().position();
  // x comes from the car and only y and z from the anchor, so an anchor swinging out as the car
  // turns does not drag the camera sideways.
  targetPosition = Vec3(playerCar->transform().position().x, anchor.y, anchor.z);
  transform().SetPosition(targetPosition + Jitter());
  targetFieldOfView = tpsFOV;
}

void Strada_CarCamera::HoodView(float dt) {
  EaseRotationTowards(engine::kIdentity, dt);
  if (Strada_StradaProperties::Instance()._tiltCamera && playerRigid) {
    const float sideways = transform().InverseTransformDirection(playerRigid->velocity()).x;
    const Vec3 local = transform().localEulerAngles();
    // Yaw and roll are replaced, not accumulated: 4 m/s to the right gives 2 degrees of yaw and -2
    // of roll, while the eased pitch is kept.
    transform().SetLocalEulerAngles(Vec3(local.x, 0.5f * sideways, -0.5f * sideways));
  }
  targetPosition = hoodCam->transform().position();
  transform().SetPosition(targetPosition + Jitter());
  targetFieldOfView = fpsFOV;
}

void Strada_CarCamera::TopView(float dt) {
  EaseRotationTowards(engine::EulerDegrees(rotation, 0.0f, 0.0f), dt);
  const Vec3 f = transform().forward();
  targetPosition = Vec3(-f.x * distance, height, playerCar->transform().position().z - f.z * distance);
  const float sinceLoad = SinceLoad();
  if (sinceLoad < kTopApproachSeconds) {
    const float delta = speed * 0.5f * std::clamp(sinceLoad - kOpeningSeconds, 0.0f, 10.0f);
    transform().SetPosition(SmoothApproach(pastFollowerPosition, pastTargetPosition, targetPosition, delta));
  } else {
    transform().SetPosition(targetPosition);
  }
  targetFieldOfView = topFOV;
}

// Exponential follow of a target that moves evenly from pastTarget to target, so the result
// depends little on frame length. For a resting target at 10 and a follower at 0, t = 0.5 gives 10
// - 10 * 0.61, about 3.9. Stopped time, a zero delta or an unset, near-zero position keeps the
// current position.
Vec3 Strada_CarCamera::SmoothApproach(const Vec3& pastPosition, const Vec3& pastTarget, const Vec3& target,
                                      float delta) const {
  const Vec3 current = transform().position();
  if (Clock().timeScale() == 0.0f || !std::isfinite(delta) || delta == 0.0f || NearZero(pastPosition) ||
      NearZero(pastTarget) || NearZero(target)) {
    return current;
  }
  const float t = Clock().deltaTime() * delta + kNearZero;
  const Vec3 v = (target - pastTarget) / t;
  const Vec3 f = pastPosition - pastTarget + v;
  const Vec3 result = target - v + f * std::exp(-t);
  const bool infinite = !std::isfinite(result.x) || !std::isfinite(result.y) || !std::isfinite(result.z);
  if (infinite || NearZero(result)) return current;
  return result;
}

// Must run after the camera has moved, since it records this frame's position and z step for the
// next one. The listener takes the car's x but the camera's height and z.
void Strada_CarCamera::KeepListenerLevel() {
  const Vec3 position = transform().position();
  if (audioListener && playerCar) {
    audioListener->transform().SetPosition(Vec3(playerCar->transform().position().x, position.y, position.z));
  }
  pastFollowerPosition = position;
  pastTargetPosition = targetPosition;
  currentT = position.z - oldT;
  oldT = position.z;
}
