#pragma once
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

// How a wrecked car leaves: rammed by the player in a super boost, or blown away by a bomb.
// Both ignore the body's mass.
namespace WreckThrow {

// Up and a little to one side, rolling over; `right` is the car's own right.
void Rammed(engine::Rigidbody& body, const engine::Vec3& right);
// Away from `from` and up, spinning hard.
void Blasted(engine::Rigidbody& body, const engine::Vec3& from);

}  // namespace WreckThrow
