#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace engine {

class GameObject;

// One wheel of a VehicleController, placed where the top of its suspension travel meets the
// body; the wheel hangs along the car's down axis. Settings are read when the vehicle
// builds its wheels (Awake) and again after VehicleController::RefreshWheels.
class WheelCollider : public Component {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider&) = default;

  float radius = 0.34f;               // m
  float suspensionDistance = 0.2f;    // m of travel
  float suspensionStiffness = 35.0f;  // per unit of car mass (1/s²)
  float suspensionDamping = 4.5f;     // per unit of car mass (1/s)
  float frictionSlip = 2.2f;          // grip coefficient of the tyre
  // Visible wheel moved to the simulated pose every frame; a copied car takes its own.
  Ref<GameObject> model;

  // Live values from the last physics step (zero before the car is built).
  bool isGrounded() const { return grounded_; }
  Vec3 contactPoint() const { return contactPoint_; }
  float rpm() const { return rpm_; }
  Vec3 wheelPosition() const { return wheelPosition_; }  // wheel centre, world
  Quat wheelRotation() const { return wheelRotation_; }

  // Vehicle use: the state the raycast vehicle found.
  void SetSimulated(bool grounded, const Vec3& contact, float rpm, const Vec3& position, const Quat& rotation);

 private:
  // Runtime: what the raycast vehicle found at the last step.
  RuntimeState<bool> grounded_;
  RuntimeState<Vec3> contactPoint_;
  RuntimeState<float> rpm_;
  RuntimeState<Vec3> wheelPosition_;
  RuntimeState<Quat, kIdentity> wheelRotation_;
};

}  // namespace engine
