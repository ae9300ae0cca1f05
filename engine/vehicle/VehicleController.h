#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/vehicle/VehicleHooks.h"
#include "engine/vehicle/VehicleInputs.h"
#include "engine/vehicle/VehicleSettings.h"
#include "engine/vehicle/WheelCollider.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;
class Template;

// A four-wheeled car over Bullet's raycast vehicle. Needs a Rigidbody on its object (added
// in Awake if missing) and four WheelColliders on descendants, assigned below or found by
// order (front left, front right, rear left, rear right). Every frame it polls its controls
// (the input hook, else its own `inputs`), converts the steering and updates the boost
// look; every physics step it turns the controls into engine force, brakes and steering
// and applies its helpers. Speeds are in km/h (velocity magnitude × 3.6).
class VehicleController : public Component {
 public:
  VehicleController();
  VehicleController(const VehicleController&);  // defaulted: the vehicle is rebuilt
  ~VehicleController() override;

  // Hooks every controller consults; installed by the game once.
  static VehicleHooks& Hooks();
  // The record the input hook fills.
  static VehicleInputs& SharedInputs();
  // Control scheme settings shared by all cars.
  static VehicleSettings& Settings();
  // The registered player car, or nullptr (also once it is destroyed).
  static VehicleController* PlayerVehicle();
  static void RegisterPlayerVehicle(VehicleController* car);
  // Creates a car from a template (or a copy of a live car) at the pose, awake and enabled,
  // with control and engine set as asked. Returns nullptr if the car has no controller.
  static VehicleController* SpawnVehicle(const Template& car, const Vec3& position, const Quat& rotation,
                                         bool registerAsPlayer, bool canControl, bool engineRunning);
  static VehicleController* SpawnVehicle(const GameObject& car, const Vec3& position, const Quat& rotation,
                                         bool registerAsPlayer, bool canControl, bool engineRunning);

  // Drive.
  float maxEngineForce = 7000.0f;  // N at the driven wheels at full throttle
  float maxspeed = 220.0f;         // km/h; no engine force above it
  float reverseMaxspeed = 40.0f;   // km/h
  float steerAngle = 40.0f;        // degrees at standstill
  float highspeedSteerAngle = 4.0f;  // degrees at maxspeed; steering lock fades towards it
  float brakeForce = 3000.0f;      // N per wheel at full brake
  float handbrakeForce = 5000.0f;  // N per rear wheel
  bool frontWheelDrive = false;
  bool rearWheelDrive = true;
  // Centre of mass relative to the colliders' centre (car axes); set when the vehicle is
  // built, at its first physics step.
  Vec3 centerOfMassOffset{0.0f, -0.25f, 0.0f};
  // Helpers.
  bool steeringHelper = true;
  float steerHelperLinearVelStrength = 0.1f;   // 0..1: how fast the velocity turns to the heading
  float steerHelperAngularVelStrength = 0.1f;  // 0..1: how fast a sliding yaw rate is damped
  bool tractionHelper = true;
  float tractionHelperStrength = 0.1f;         // 0..1: steering cut while the tail slides
  bool brakingHelper = true;                   // no brake force on a wheel that is airborne
  float yawAssist = 1.5f;                      // rad/s² of the grounded yaw assist, before its speed scale
  // Extras.
  bool useNOS = false;             // boost input adds nosForceMultiplier while NOS lasts
  float nosForceMultiplier = 1.6f;
  float nosSeconds = 4.0f;         // capacity, refilled slowly while not boosting
  bool useTurbo = false;           // more force and a little more top speed
  float turboForceMultiplier = 1.15f;
  float turboSpeedBonus = 10.0f;   // km/h
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  // Switches: without control the car rolls with no throttle, brake or steering; without
  // the engine there is no drive force.
  bool canControl = true;
  bool engineRunning = true;

  VehicleInputs inputs;  // own controls, used when the input hook is absent or declines
  // Runtime: a copy finds its own wheels by order when it wakes.
  RuntimeState<Ref<WheelCollider>> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;

  void SetCanControl(bool on) { canControl = on; }
  void StartEngine() { engineRunning = true; }  // idempotent
  void KillEngine() { engineRunning = false; }  // idempotent

  float speed() const;    // km/h
  int direction() const;  // +1 driving forward (or at rest), -1 in reverse
  const VehicleInputs& controls() const { return controls_; }  // as used this frame
  bool isGrounded() const;  // any wheel touches the ground
  Vec3 CenterOfMassPoint() const;  // world position of the body's centre of mass
  Rigidbody* rigidbody() const { return rigid_.get(); }
  WheelCollider* wheel(int index) const;  // 0 FL, 1 FR, 2 RL, 3 RR; nullptr if missing
  float nosLeft() const { return nosLeft_; }
  bool superBoostLook() const { return superBoostLook_; }

  // Replaces the four visible wheel models by copies of `wheelModel` placed and parented as
  // the old ones were; with a radius, every wheel collider takes it.
  void ChangeWheels(const Template& wheelModel, std::optional<float> radius = std::nullopt);
  void ChangeWheels(const GameObject& wheelModel, std::optional<float> radius = std::nullopt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void FindWheels();
  void AdoptCopiedWheelModels();
  void BuildVehicle(PhysicsWorld& world);
  void DestroyVehicle();
  bool PartsGone() const;  // the body or a wheel collider was destroyed or swapped
  void PollControls();
  float ConvertSteering(float steer) const;
  void UpdateBoostLook();
  void SyncWheelSettings();
  float ForwardSpeed() const;  // km/h along the car's forward axis, negative in reverse
  float SteerLock() const;     // degrees at the current speed
  void ApplySteering(float steer);
  void ApplyDriveAndBrakes(float dt);
  void ApplyHelpers(float dt, float steer);
  void ApplyYawAssist(float steer);
  void ReadWheels(float dt);
  void PlaceWheelModels();
  template <class MakeModel>
  void ReplaceWheelModels(MakeModel makeModel, std::optional<float> radius);

  // Runtime: the Bullet vehicle over this car's own body and wheels, and the frame's state.
  RuntimeState<Ref<Rigidbody>> rigid_;
  RuntimeState<VehicleInputs> controls_;
  RuntimeState<std::array<WheelCollider*, 4>> wheels_;  // valid while the vehicle is built
  RuntimeState<std::unique_ptr<btVehicleRaycaster>> raycaster_;
  RuntimeState<std::unique_ptr<btRaycastVehicle>> vehicle_;
  RuntimeState<Ref<PhysicsWorld>> world_;
  RuntimeState<bool> buildPending_;
  RuntimeState<Ref<GameObject>> boostLook_;  // the child named by the hooks, once looked up
  RuntimeState<bool> boostLookLookedUp_;
  RuntimeState<bool> superBoostLook_;
  RuntimeState<float> nosLeft_;
};

}  // namespace engine
