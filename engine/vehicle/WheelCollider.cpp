/*
 * Stores a wheel's simulated state in one call, so the getters report values from the same step.
 */
#include "engine/vehicle/WheelCollider.h"

namespace engine {

void WheelCollider::SetSimulated(bool grounded, const Vec3& contact, float rpm, const Vec3& position, const Quat& rotation) {
  grounded_ = grounded;
  contactPoint_ = contact;
  rpm_ = rpm;
  wheelPosition_ = position;
  wheelRotation_ = rotation;
}

}  // namespace engine
