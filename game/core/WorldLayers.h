#pragma once
#include <cstdint>

namespace engine {
class PhysicsWorld;
}

// The physics layers the world's objects are built on, named once here.
namespace WorldLayers {

inline constexpr int kRoadSurface = 0;
inline constexpr int kTrafficCar = 8;
inline constexpr int kSolidRoad = 9;
inline constexpr int kSolidRoadBlocking = 10;  // like traffic, it cancels a lane change on contact
inline constexpr int kPlayerCar = 12;
inline constexpr int kTrafficCarVolume = 13;
inline constexpr int kInstantKill = 15;
inline constexpr int kWreckedTraffic = 18;

inline constexpr const char* kTrafficCarVolumeName = "TrafficCarVolume";

constexpr uint32_t Bit(int layer) { return 1u << layer; }

// Gives the world's layers their names and keeps the traffic cars' forward volumes out of
// contact with the road, which they would otherwise overlap every step.
void Configure(engine::PhysicsWorld& world);

}  // namespace WorldLayers
