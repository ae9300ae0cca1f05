#pragma once

namespace engine {
class Rigidbody;
}

// A rigid body's mass and damping, read to be restored later or applied in one go.
struct BodyWeights {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;

  static BodyWeights Of(const engine::Rigidbody& body);
  void ApplyTo(engine::Rigidbody& body) const;
};
