#pragma once
#include <cstdint>

#include "engine/physics/Rigidbody.h"
#include "game/world/BodyWeights.h"

// What pooled traffic and crossing cars share about their bodies.
namespace TrafficBody {

// Upright on the road: no bouncing, no rolling over.
inline constexpr uint32_t kDrivingConstraints = engine::RigidbodyConstraints::FreezePositionY |
                                                engine::RigidbodyConstraints::FreezeRotationX |
                                                engine::RigidbodyConstraints::FreezeRotationZ;

// While the player's super boost lasts: light, so a ram flings the car.
inline constexpr BodyWeights kSuperBoost{1.05f, 1.02f, 1.5f, 18.0f};

// The driving damping set on the body; returns its weights as they then are.
BodyWeights SetUpForDriving(engine::Rigidbody& body);

// The single layer of the tuning asset's traffic layer mask.
int Layer();

}  // namespace TrafficBody
