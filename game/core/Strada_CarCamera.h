#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "game/core/CameraMode.h"

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
class Strada_PlayerHandler;

// The play scene's camera rig on the main camera: an opening move, then a chase view behind
// the car or a hood view (the player toggles), shakes on request and during super boosts,
// and after the car's end a fly-past that slows in real time. Leaves the field of view to
// the boost clips while a super boost is on.
class Strada_CarCamera : public engine::Component {
 public:
  CameraMode cameraMode = CameraMode::Top;
  engine::Ref<engine::GameObject> audioListener;
  int cameraSwitchCount = 0;  // 0 chase view, 1 hood view
  engine::Ref<engine::GameObject> hoodCam;  // the car's anchors
  engine::Ref<engine::GameObject> tpsCam;
  float targetFieldOfView = 50.0f;
  float topFOV = 48.0f;
  float tpsFOV = 55.0f;
  float fpsFOV = 65.0f;
  engine::Ref<engine::GameObject> playerCar;
  engine::Ref<engine::Rigidbody> playerRigid;
  bool gameover = false;
  engine::Ref<engine::Camera> cam;
  engine::Vec3 targetPosition{0.0f, 0.0f, 50.0f};
  engine::Vec3 pastFollowerPosition{0.0f};
  engine::Vec3 pastTargetPosition{0.0f};
  float distance = 8.0f;   // top view: metres behind
  float height = 8.5f;     // top view: metres above
  float rotation = 30.0f;  // top view pitch, degrees
  float currentT = 0.0f;   // camera z advance in the last frame
  float oldT = 0.0f;
  float speed = 0.0f;      // smoothed car speed, km/h
  float maxShakeAmount = 0.00025f;
  engine::Ref<engine::GameObject> mirrors;
  float tmp = 5.0f;            // speed factor of the post-crash fly-past
  float boostShake = 0.02f;    // jitter radius during a super boost
  float shortShake = 0.075f;   // jitter radius during a requested shake
  float shakingUntil = 0.0f;   // game time until which a requested shake lasts
  engine::Key changeCameraKey = engine::Key::C;

  void Shake(float dur);  // shakingUntil = game time + dur
  bool isShaking() const;
  void ChangeCamera();    // toggles between the chase and the hood view
  void OnPlayerSpawned(Strada_PlayerHandler* player);
  void OnPlayerCrashed(Strada_PlayerHandler* player);

  // A follow that catches up with a moving target without lag; the camera's own position
  // whenever the inputs cannot give a sound answer.
  engine::Vec3 SmoothApproach(const engine::Vec3& pastPosition, const engine::Vec3& pastTargetPosition,
                              const engine::Vec3& targetPosition, float delta) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void TakeCar(engine::GameObject& car);
  void FindCar();
  void ShowMirrors(bool shown);
  void EaseFieldOfView(float dt);
  void FlyPast(float dt);
  void FollowView(float dt);
  void TopView(float dt);
  void ChaseView(float dt);
  void HoodView(float dt);
  void EaseRotationTowards(const engine::Quat& target, float dt);
  engine::Vec3 Jitter() const;
  void AddSpeedShake();
  void KeepListenerLevel();
  float SinceLoad() const;

  // The camera's own draws, so the picture never shifts the game's random sequence.
  mutable engine::Random shakeRandom_{0x5ca1ab1e};
  engine::SubscriptionId spawnedId_ = 0;
  engine::SubscriptionId diedId_ = 0;
  float loadTime_ = 0.0f;
};
