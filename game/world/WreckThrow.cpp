/*
 * Throws a wrecked car with one change of velocity and one of spin.
 */
#include "game/world/WreckThrow.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Gives zero for a vector too short to have a usable direction, avoiding a division by almost
// nothing.
engine::Vec3 UnitOrZero(const engine::Vec3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : engine::Vec3(0.0f);
}

}  // namespace

namespace WreckThrow {

void Rammed(engine::Rigidbody& body, const engine::Vec3& right) {
  engine::Random& rng = engine::Rng();
  const float r = rng.Range(-0.4f, 0.4f);
  // The upward part is always 20; the sideways part reaches at most 8 either way.
  body.AddForce((engine::axis::up + right * r) * 20.0f, engine::ForceMode::VelocityChange);
  const float r2 = rng.Range(-0.4f, 0.4f);
  body.AddTorque((engine::axis::up * r2 - right) * 100.0f, engine::ForceMode::VelocityChange);
}

void Blasted(engine::Rigidbody& body, const engine::Vec3& from) {
  // A blast at the body's own position leaves d zero, so the car only rises, without spin. One
  // straight below pushes it up by 30, also without spin, as the cross product vanishes.
  const engine::Vec3 d = UnitOrZero(body.position() - from);
  body.AddForce(d * 20.0f + engine::axis::up * 10.0f, engine::ForceMode::VelocityChange);
  body.AddTorque(UnitOrZero(glm::cross(d, engine::axis::up)) * 500.0f, engine::ForceMode::VelocityChange);
}

}  // namespace WreckThrow
