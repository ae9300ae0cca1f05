/*
 * Copies a body's mass, damping and spin limit into a plain value and back, so the snapshot
 * survives later changes.
 */
#include "game/world/BodyWeights.h"

#include "engine/physics/Rigidbody.h"

BodyWeights BodyWeights::Of(const engine::Rigidbody& body) {
  return {body.mass(), body.drag(), body.angularDrag(), body.maxAngularVelocity()};
}

void BodyWeights::ApplyTo(engine::Rigidbody& body) const {
  body.SetMass(mass);
  body.SetDrag(drag);
  body.SetAngularDrag(angularDrag);
  body.SetMaxAngularVelocity(maxAngularVelocity);
}
