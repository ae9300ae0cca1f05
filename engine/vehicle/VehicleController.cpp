/*
 * Drives a four-wheeled car through Bullet's raycast vehicle. Update turns input into controls_
 * and moves the wheel models, while FixedUpdate builds the vehicle when one is pending, reads back
 * the wheels' results, and then sends settings, steering, drive and brakes to Bullet. The vehicle
 * lives from the first physics step after enabling until the controller is disabled or loses a
 * part. While it lives, wheels_ holds the colliders it was built from, in the same order as
 * Bullet's wheel indices, and is checked against the current ones before use.
 */
#include "engine/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleRaycaster.h"

namespace engine {

namespace {
Ref<VehicleController> playerVehicle;

constexpr float kMsToKmh = 3.6f;
constexpr float kSpeedFadeBand = 4.0f;   // km/h below the top speed over which drive fades out
constexpr float kReverseForceShare = 0.5f;
// Forward speed below which the brake pedal stops braking and starts to reverse.
constexpr float kStoppedKmh = 1.0f;
constexpr float kNosSpeedShare = 1.1f;   // NOS lets the car run 10 % past its top speed
constexpr float kNosRefillRate = 0.25f;  // seconds of NOS regained per second off the button
// Side forces act this far up from the centre of mass towards the contact (Bullet's roll
// influence): low, so hard cornering does not tip the car over.
constexpr float kRollInfluence = 0.08f;
constexpr float kMaxSuspensionG = 6.0f;  // strongest spring force per wheel, in car weights
constexpr float kHelperRate = 10.0f;     // helper strength 1 acts at 10 per second

// Gives full drive with 4 km/h or more of headroom and none at or past the limit; 3 km/h left
// gives 0.75.
float Fade(float headroomKmh) { return std::clamp(headroomKmh / kSpeedFadeBand, 0.0f, 1.0f); }
}  // namespace

// Defaulted here, where the Bullet types are complete.
VehicleController::VehicleController() = default;
VehicleController::VehicleController(const VehicleController&) = default;

VehicleController::~VehicleController() { DestroyVehicle(); }

// One set of hooks serves all controllers, so a hook set here changes every car.
VehicleHooks& VehicleController::Hooks() {
  static VehicleHooks hooks;
  return hooks;
}

VehicleInputs& VehicleController::SharedInputs() {
  static VehicleInputs shared;
  return shared;
}

VehicleSettings& VehicleController::Settings() {
  static VehicleSettings settings;
  return settings;
}

VehicleController* VehicleController::PlayerVehicle() { return playerVehicle.get(); }

void VehicleController::RegisterPlayerVehicle(VehicleController* car) { playerVehicle = car; }

namespace {
// A car without a controller is reported and nullptr returned, but the spawned object itself is
// left in the scene. The player vehicle is replaced only when registerAsPlayer is set.
VehicleController* SetUpSpawned(GameObject* car, bool registerAsPlayer, bool canControl, bool engineRunning) {
  VehicleController* controller = car ? car->GetComponent<VehicleController>() : nullptr;
  if (!controller) {
    Log::Warning("spawned car has no vehicle controller");
    return nullptr;
  }
  controller->canControl = canControl;
  controller->engineRunning = engineRunning;
  if (registerAsPlayer) VehicleController::RegisterPlayerVehicle(controller);
  return controller;
}
}  // namespace

VehicleController* VehicleController::SpawnVehicle(const Template& car, const Vec3& position, const Quat& rotation,
                                                   bool registerAsPlayer, bool canControl, bool engineRunning) {
  return SetUpSpawned(car.Instantiate(position, rotation), registerAsPlayer, canControl, engineRunning);
}

VehicleController* VehicleController::SpawnVehicle(const GameObject& car, const Vec3& position, const Quat& rotation,
                                                   bool registerAsPlayer, bool canControl, bool engineRunning) {
  return SetUpSpawned(Instantiate(car, position, rotation), registerAsPlayer, canControl, engineRunning);
}

// --- lifecycle ----------------------------------------------------------------------

void VehicleController::Awake() {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  if (!body) {
    body = gameObject().AddComponent<Rigidbody>();
    body->SetMass(1200.0f);
  }
  rigid_ = body;
  nosLeft_ = nosSeconds;
  // The slots must be filled before the models are adopted, because that step reaches the
  // colliders through wheel().
  FindWheels();
  AdoptCopiedWheelModels();
}

void VehicleController::AdoptCopiedWheelModels() {
  // A copied car's wheel colliders still name the original's models: take the models at the
  // same places in this car instead (a copy keeps the hierarchy's order).
  for (int i = 0; i < 4; ++i) {
    WheelCollider* w = wheel(i);
    GameObject* model = w ? w->model.get() : nullptr;
    // A model already inside this car is its own and stays.
    if (!model || model->transform().IsChildOf(transform())) continue;
    const VehicleController* original = model->GetComponentInParent<VehicleController>();
    // Without a counterpart the wheel goes without a model, since keeping the old one would let
    // this car move another car's wheel.
    w->model = original ? CounterpartIn(transform(), original->transform(), model->transform()) : nullptr;
  }
}

// Only a flag is set here: the vehicle is built in the next physics step, and disabling before
// then cancels it.
void VehicleController::OnEnable() { buildPending_ = true; }

void VehicleController::OnDisable() {
  buildPending_ = false;
  DestroyVehicle();
}

void VehicleController::OnDestroy() { DestroyVehicle(); }

void VehicleController::FindWheels() {
  std::vector<WheelCollider*> found;
  gameObject().GetComponentsInChildren<WheelCollider>(found, true);
  // On a car with no slots set, the first collider found becomes front left, then front right,
  // rear left and rear right, so the order of the children matters. If there are too few, the
  // remaining slots stay empty and BuildVehicle refuses the car.
  Ref<WheelCollider>* slots[] = {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel};
  size_t next = 0;
  for (Ref<WheelCollider>* slot : slots) {
    if (*slot || next >= found.size()) continue;
    *slot = found[next++];
  }
}

// Indices 0 and 1 are the front wheels and 2 and 3 the rear. Steering, drive and the handbrake
// rely on this order.
WheelCollider* VehicleController::wheel(int index) const {
  switch (index) {
    case 0: return frontLeftWheel.get();
    case 1: return frontRightWheel.get();
    case 2: return rearLeftWheel.get();
    case 3: return rearRightWheel.get();
    default: return nullptr;
  }
}

void VehicleController::BuildVehicle(PhysicsWorld& world) {
  Rigidbody* body = rigid_.get();
  for (int i = 0; i < 4; ++i) wheels_[static_cast<size_t>(i)] = wheel(i);
  // A car is built with all its parts or not at all; clearing wheels_ leaves no half-filled set
  // for PlaceWheelModels to use.
  if (!body || std::find(wheels_.begin(), wheels_.end(), nullptr) != wheels_.end()) {
    Log::Warning("vehicle '" + gameObject().name() + "' needs a rigid body and four wheel colliders");
    wheels_.fill(nullptr);
    return;
  }
  // The Bullet body has to exist before the raycaster and the vehicle below take hold of it.
  body->CreateBody();
  world.ResolveStructure();
  // Starting from the reset centre keeps the offset from piling up when the car is disabled and
  // built again.
  body->ResetCenterOfMass();
  body->SetCenterOfMass(body->centerOfMass() + centerOfMassOffset);
  // Bullet does not wake a sleeping chassis for wheel forces, so a parked car that slept would
  // ignore the throttle.
  body->KeepAwake();

  raycaster_ = std::make_unique<VehicleRaycaster>(world, *body->body_);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body->body_.get(), raycaster_.get());
  // Right is x, up is y and forward is z.
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (size_t i = 0; i < 4; ++i) {
    const WheelCollider& w = *wheels_[i];
    // Wheel mounts are given in the chassis frame, which Bullet puts at the centre of mass.
    const Vec3 mount = transform().InverseTransformPoint(w.transform().position()) - body->centerOfMass();
    // A wheel at (0.8, 0.3, 1.4) in the car with the centre of mass at (0, 0.4, 0.1) mounts at
    // (0.8, -0.1, 1.3). Suspension points straight down the chassis and axles lie along its x
    // axis; the collider's own rotation plays no part.
    vehicle_->addWheel(ToBullet(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), w.suspensionDistance, w.radius,
                       tuning, i < 2);
  }
  // Resetting the suspension sets each wheel to its rest length, so the lengths have to be in
  // place first.
  SyncWheelSettings();
  vehicle_->resetSuspension();
  world.AddAction(*vehicle_);
  world_ = &world;
}

// The action leaves the world while the vehicle still exists, and the vehicle goes before the
// raycaster it points to. Disabling, destroying and the destructor all come here, so repeated
// calls return at once.
void VehicleController::DestroyVehicle() {
  if (!vehicle_) return;
  if (PhysicsWorld* world = world_.get()) world->RemoveAction(*vehicle_);
  world_.reset();
  vehicle_.reset();
  raycaster_.reset();
  wheels_.fill(nullptr);
}

// --- every frame --------------------------------------------------------------------

void VehicleController::Update() {
  PollControls();
  UpdateBoostLook();
  // This has to come before the models are placed, because that step follows the raw pointers in
  // wheels_.
  if (vehicle_ && PartsGone()) DestroyVehicle();
  PlaceWheelModels();
}

// A collider swapped for another counts as gone too, since Bullet's wheel was set up from the old
// one. The vehicle then stays away until the controller is enabled again.
bool VehicleController::PartsGone() const {
  if (!rigid_) return true;
  for (int i = 0; i < 4; ++i) {
    if (wheel(i) != wheels_[static_cast<size_t>(i)]) return true;
  }
  return false;
}

void VehicleController::PollControls() {
  VehicleInputs polled = inputs;
  const VehicleHooks& hooks = Hooks();
  if (hooks.pollInput) {
    VehicleInputs& shared = SharedInputs();
    // The hook writes into inputs shared by all cars; when it returns false, this car's own inputs
    // are used.
    if (hooks.pollInput(shared)) polled = shared;
  }
  polled.steerInput = ConvertSteering(polled.steerInput);
  // Zeroing comes after the steering conversion, whose hook might answer with a turn even for zero
  // steer. The handbrake is released as well, so a car without control coasts.
  if (!canControl) {
    polled.throttleInput = 0.0f;
    polled.brakeInput = 0.0f;
    polled.steerInput = 0.0f;
    polled.handbrakeInput = 0.0f;
    polled.boostInput = 0.0f;
  }
  controls_ = polled;
}

float VehicleController::ConvertSteering(float steer) const {
  const VehicleHooks& hooks = Hooks();
  if (!hooks.steeringAngle) return steer;
  const Quat current = transform().rotation();
  const Quat turned = glm::angleAxis(glm::radians(steer * steerAngle), transform().up()) * current;
  // An answer of 7.5 from the hook becomes 0.5 going forward and -0.5 in reverse. The result may
  // leave the range -1 to 1; FixedUpdate clamps it.
  return hooks.steeringAngle(current, turned) / 15.0f * static_cast<float>(direction());
}

void VehicleController::UpdateBoostLook() {
  const VehicleHooks& hooks = Hooks();
  if (!hooks.superBoost) return;
  const std::optional<bool> boost = hooks.superBoost();
  // No answer from the hook keeps the present look, and an unchanged one costs no work.
  if (!boost || *boost == superBoostLook_) return;
  superBoostLook_ = *boost;
  // The child is searched for once, and a failed search is remembered too, so a car without one is
  // not searched at each change.
  if (!boostLookLookedUp_) {
    if (!hooks.superBoostLookChild.empty()) boostLook_ = gameObject().FindChild(hooks.superBoostLookChild);
    boostLookLookedUp_ = true;
  }
  if (GameObject* look = boostLook_.get()) look->SetActive(superBoostLook_);
}

void VehicleController::PlaceWheelModels() {
  for (WheelCollider* w : wheels_) {
    // Without a vehicle these entries are null and the models stay where they were.
    if (!w) continue;
    if (GameObject* model = w->model.get()) model->transform().SetPositionAndRotation(w->wheelPosition(), w->wheelRotation());
  }
}

// --- every physics step -------------------------------------------------------------

void VehicleController::FixedUpdate() {
  if (buildPending_) {
    // Cleared whatever comes of the attempt, so a missing world or an incomplete car is not
    // retried, or warned about, at every step.
    buildPending_ = false;
    if (PhysicsWorld* world = PhysicsWorld::Current()) BuildVehicle(*world);
  }
  // A body or wheel destroyed under a live controller leaves it without a vehicle.
  if (vehicle_ && PartsGone()) DestroyVehicle();
  if (!vehicle_) return;
  const float dt = Engine::Get().clock().fixedDeltaTime();
  // Reads what Bullet's last step left in the wheels, before new steering and forces are set.
  ReadWheels(dt);
  // Repeated each step so that changes to a collider, such as the radius given to ChangeWheels,
  // reach the running vehicle.
  SyncWheelSettings();
  float steer = std::clamp(controls_.steerInput, -1.0f, 1.0f);
  if (tractionHelper) {
    // The tail is sliding when the velocity points away from the heading: steer less.
    const Vec3 local = transform().InverseTransformDirection(rigid_->velocity());
    // The floor of 1 m/s keeps small sideways drifts near rest from counting as a large slip.
    // Moving 2 m/s sideways and 10 forward gives about 0.197 rad, or 0.56 of the full effect at
    // 0.35, so strength 0.5 leaves 72 % of the steering.
    const float slip = std::atan2(std::abs(local.x), std::max(std::abs(local.z), 1.0f));
    steer *= 1.0f - std::clamp(tractionHelperStrength, 0.0f, 1.0f) * std::clamp(slip / 0.35f, 0.0f, 1.0f);
  }
  ApplySteering(steer);
  ApplyDriveAndBrakes(dt);
  // In the air the car is left to its own motion. On the ground the helpers get the steering
  // already reduced for slip.
  if (isGrounded()) {
    ApplyHelpers(dt, steer);
    ApplyYawAssist(steer);
  }
}

void VehicleController::SyncWheelSettings() {
  // A 1200 kg car gets a limit of 1200 * 9.81 * 6 = 70632 N per wheel.
  const float maxForce = rigid_->mass() * 9.81f * kMaxSuspensionG;
  for (size_t i = 0; i < 4; ++i) {
    const WheelCollider& w = *wheels_[i];
    btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    info.m_wheelsRadius = w.radius;
    info.m_suspensionRestLength1 = w.suspensionDistance;
    // Bullet takes the travel in centimetres and the rest length in metres: 0.2 becomes 20.
    info.m_maxSuspensionTravelCm = w.suspensionDistance * 100.0f;
    info.m_suspensionStiffness = w.suspensionStiffness;
    info.m_wheelsDampingCompression = w.suspensionDamping;
    info.m_wheelsDampingRelaxation = w.suspensionDamping;
    info.m_frictionSlip = w.frictionSlip;
    info.m_rollInfluence = kRollInfluence;
    info.m_maxSuspensionForce = maxForce;
  }
}

// Signed, in km/h: negative while rolling backwards, and zero without a body.
float VehicleController::ForwardSpeed() const {
  const Rigidbody* body = rigid_.get();
  return body ? glm::dot(body->velocity(), transform().forward()) * kMsToKmh : 0.0f;
}

float VehicleController::SteerLock() const {
  // The lock narrows with total speed, in reverse too: from 40 degrees at rest to 10 at top speed,
  // half the top speed gives 25. A maxspeed of zero keeps the full steerAngle and avoids the
  // division.
  const float t = maxspeed > 0.0f ? std::clamp(speed() / maxspeed, 0.0f, 1.0f) : 0.0f;
  return steerAngle + (highspeedSteerAngle - steerAngle) * t;
}

void VehicleController::ApplySteering(float steer) {
  // Bullet turns a wheel about the car's up axis, so a positive angle turns it to the right.
  const float angle = glm::radians(steer * SteerLock());
  vehicle_->setSteeringValue(angle, 0);
  vehicle_->setSteeringValue(angle, 1);
}

void VehicleController::ApplyDriveAndBrakes(float dt) {
  const float forward = ForwardSpeed();
  float top = maxspeed + (useTurbo ? turboSpeedBonus : 0.0f);
  float multiplier = useTurbo ? turboForceMultiplier : 1.0f;
  const bool boosting = useNOS && controls_.boostInput > 0.5f && nosLeft_ > 0.0f;
  if (boosting) {
    // Boosting spends one second of NOS per second, so two seconds spent take eight to come back.
    nosLeft_ = std::max(0.0f, nosLeft_ - dt);
    multiplier *= nosForceMultiplier;
    // The turbo bonus is raised as well: 200 km/h plus 20 becomes 242.
    top *= kNosSpeedShare;
  } else {
    nosLeft_ = std::min(nosSeconds, nosLeft_ + dt * kNosRefillRate);
  }

  // Brake while rolling forward; once stopped, the brake pedal reverses.
  const bool reversing = controls_.brakeInput > 0.0f && forward < kStoppedKmh;
  float drive = 0.0f;
  float brake = 0.0f;
  if (reversing) {
    // Speed is negative in reverse, so the sum is the headroom left: with a limit of 30 and a
    // speed of -28, 2 km/h remain and the drive is halved. Turbo and NOS do not strengthen
    // reversing.
    drive = -maxEngineForce * kReverseForceShare * controls_.brakeInput * Fade(reverseMaxspeed + forward);
  } else if (controls_.brakeInput > 0.0f) {
    // Any brake input takes precedence over the throttle, so no drive is added here.
    brake = brakeForce * controls_.brakeInput;
  } else {
    drive = maxEngineForce * controls_.throttleInput * multiplier * Fade(top - forward);
  }
  // Brakes are left alone, so a car with its engine off can still stop.
  if (!engineRunning) drive = 0.0f;

  // The force is shared by the driven wheels: 6000 N gives 3000 each on one axle or 1500 each on
  // both. With no driven axle the force is zero and nothing is divided.
  const int driven = (frontWheelDrive ? 2 : 0) + (rearWheelDrive ? 2 : 0);
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const bool isDriven = front ? frontWheelDrive : rearWheelDrive;
    vehicle_->applyEngineForce(isDriven && driven > 0 ? drive / static_cast<float>(driven) : 0.0f, i);
    float wheelBrake = brake;
    // The handbrake holds the rear wheels alone, on top of the foot brake.
    if (!front) wheelBrake += handbrakeForce * controls_.handbrakeInput;
    const btWheelInfo& info = vehicle_->getWheelInfo(i);
    // The limit covers the handbrake too. A load of 3000 N with a frictionSlip of 1.5 allows 4500
    // N, while a wheel off the ground carries no load and gets no brake.
    if (brakingHelper) {
      // Keep the brake within what the tyre can hold, so a braking car still steers.
      wheelBrake = std::min(wheelBrake, info.m_wheelsSuspensionForce * info.m_frictionSlip);
    }
    // Bullet reads the brake as an impulse per step.
    vehicle_->setBrake(wheelBrake * dt, i);
  }
}

void VehicleController::ApplyHelpers(float dt, float steer) {
  if (!steeringHelper) return;
  Rigidbody& body = *rigid_;
  const Vec3 up = transform().up();
  // Linear: take away part of the sideways slide, so the velocity follows the heading.
  const float linear = std::clamp(steerHelperLinearVelStrength * kHelperRate * dt, 0.0f, 1.0f);
  // Strength 0.1 with a 0.02 s step removes 2 % of the sideways speed; the clamp to 1 keeps a
  // strong setting from throwing the car to the other side.
  const Vec3 v = body.velocity();
  const Vec3 side = transform().right() * glm::dot(v, transform().right());
  body.SetVelocity(v - side * linear);
  // Angular: damp a yaw rate beyond what the steered wheels ask for (a spin).
  const float angular = std::clamp(steerHelperAngularVelStrength * kHelperRate * dt, 0.0f, 1.0f);
  const Vec3 w = body.angularVelocity();
  const float yawRate = glm::dot(w, up);
  // The distance from front left to rear left wheel, with a floor so that wheels placed together
  // cannot cause a division by zero.
  const float wheelbase = std::max(0.5f, glm::distance(wheels_[0]->transform().position(), wheels_[2]->transform().position()));
  const float geometric = std::abs(ForwardSpeed() / kMsToKmh * std::tan(glm::radians(steer * SteerLock())) / wheelbase);
  // At 20 m/s with the wheels at 5 degrees and a 2.5 m wheelbase, the turn asks for about 0.7
  // rad/s. A yaw rate of 1.0 then has an excess of 0.3 to damp, while anything between -0.7 and
  // 0.7 is left untouched.
  const float excess = yawRate - std::clamp(yawRate, -geometric, geometric);
  body.SetAngularVelocity(w - up * (excess * angular));
}

void VehicleController::ApplyYawAssist(float steer) {
  const VehicleHooks& hooks = Hooks();
  // An unset hook counts as no damage, so the assist stays on.
  if (hooks.isReceivingDamage && hooks.isReceivingDamage()) return;
  // The assist fades with speed: 1.5 at rest, 1.0 at 50 km/h and 0.5 from 100 km/h upwards.
  const float scale = 1.5f - std::min(speed() / 100.0f, 1.0f);
  const float assist = steer * controls_.throttleInput * static_cast<float>(direction()) * scale * yawAssist;
  // Applied as an acceleration, so the same yawAssist turns light and heavy cars alike.
  rigid_->AddRelativeTorque({0.0f, assist, 0.0f}, ForceMode::Acceleration);
}

void VehicleController::ReadWheels(float dt) {
  for (size_t i = 0; i < 4; ++i) {
    const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    const Quat car = transform().rotation();
    // Read from right to left: the wheel rolls about its axle, then steers about the up axis, then
    // takes on the car's rotation. Another order would tilt the axle as the wheel rolls.
    const Quat pose = car * glm::angleAxis(info.m_steering, axis::up) * glm::angleAxis(info.m_rotation, axis::right);
    // Turns radians per step into revolutions per minute: 0.5 rad in 0.02 s is 25 rad/s, or about
    // 239 rpm.
    const float rpm = info.m_deltaRotation / dt * 60.0f / 6.2831853f;
    wheels_[i]->SetSimulated(info.m_raycastInfo.m_isInContact, ToVec3(info.m_raycastInfo.m_contactPointWS), rpm,
                             ToVec3(info.m_worldTransform.getOrigin()), pose);
  }
}

// --- state --------------------------------------------------------------------------

float VehicleController::speed() const {
  // Sideways and vertical motion count here, unlike in ForwardSpeed.
  const Rigidbody* body = rigid_.get();
  return body ? glm::length(body->velocity()) * kMsToKmh : 0.0f;
}

// Never zero: a car at rest, or creeping back at up to 1 km/h, still counts as going forward, so
// the sign does not flicker around a standstill.
int VehicleController::direction() const { return ForwardSpeed() < -kStoppedKmh ? -1 : 1; }

bool VehicleController::isGrounded() const {
  if (!vehicle_) return false;
  // One wheel in contact is enough.
  for (int i = 0; i < 4; ++i) {
    if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) return true;
  }
  return false;
}

Vec3 VehicleController::CenterOfMassPoint() const {
  const Rigidbody* body = rigid_.get();
  return body ? body->worldCenterOfMass() : transform().position();
}

// --- wheel swap ---------------------------------------------------------------------

template <class MakeModel>
void VehicleController::ReplaceWheelModels(MakeModel makeModel, std::optional<float> radius) {
  for (int i = 0; i < 4; ++i) {
    // Goes through the slots and not wheels_, so wheels can be changed before a vehicle has been
    // built.
    WheelCollider* w = wheel(i);
    if (!w) continue;
    if (radius) w->radius = *radius;
    GameObject* old = w->model.get();
    // The new model takes the old one's place in the hierarchy; a wheel that had none gets it
    // under its collider.
    Transform* parent = old ? old->transform().parent() : &w->transform();
    const Vec3 position = old ? old->transform().position() : w->transform().position();
    const Quat rotation = old ? old->transform().rotation() : w->transform().rotation();
    GameObject* fresh = makeModel(position, rotation, parent);
    // The old model's parent and pose have been read by now, so it can go.
    if (old) Destroy(old);
    w->model = fresh;
  }
}

// Both overloads share the same replacement steps and differ only in how each wheel's copy is
// made.
void VehicleController::ChangeWheels(const Template& wheelModel, std::optional<float> radius) {
  ReplaceWheelModels([&](const Vec3& p, const Quat& q, Transform* parent) { return wheelModel.Instantiate(p, q, parent); },
                     radius);
}

void VehicleController::ChangeWheels(const GameObject& wheelModel, std::optional<float> radius) {
  ReplaceWheelModels([&](const Vec3& p, const Quat& q, Transform* parent) { return Instantiate(wheelModel, p, q, parent); },
                     radius);
}

}  // namespace engine
