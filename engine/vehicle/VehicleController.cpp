#include "engine/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
Ref<VehicleController> playerVehicle;
}

VehicleController::VehicleController() = default;
VehicleController::VehicleController(const VehicleController& other) : Component(other) {}
VehicleController::~VehicleController() = default;

VehicleHooks& VehicleController::Hooks() {
  static VehicleHooks hooks;
  return hooks;
}

VehicleInputs& VehicleController::SharedInputs() {
  static VehicleInputs shared;
  return shared;
}

VehicleController* VehicleController::PlayerVehicle() { return playerVehicle.get(); }
void VehicleController::RegisterPlayerVehicle(VehicleController* car) { playerVehicle = car; }

VehicleController* VehicleController::SpawnVehicle(const Template&, const Vec3&, const Quat&, bool, bool, bool) {
  return nullptr;
}
VehicleController* VehicleController::SpawnVehicle(const GameObject&, const Vec3&, const Quat&, bool, bool, bool) {
  return nullptr;
}

float VehicleController::speed() const { return 0.0f; }
int VehicleController::direction() const { return 1; }
bool VehicleController::isGrounded() const { return false; }
Vec3 VehicleController::CenterOfMassPoint() const { return transform().position(); }
WheelCollider* VehicleController::wheel(int) const { return nullptr; }
void VehicleController::ChangeWheels(const Template&, std::optional<float>) {}
void VehicleController::ChangeWheels(const GameObject&, std::optional<float>) {}
void VehicleController::Awake() {}
void VehicleController::OnEnable() {}
void VehicleController::OnDisable() {}
void VehicleController::OnDestroy() {}
void VehicleController::Update() {}
void VehicleController::FixedUpdate() {}

}  // namespace engine
