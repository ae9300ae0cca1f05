#pragma once
#include <cstdint>

namespace engine {
class PhysicsWorld;
}

// The physics layers the world's objects are built on, named once here.
namespace WorldLayers {

inline constexpr int kRoadSurface = 0;
inline constexpr int kDestroyerCollision = 3;  // removes a destroyer obstacle on contact
inline constexpr int kTrafficCar = 8;
inline constexpr int kSolidRoad = 9;
inline constexpr int kSolidRoadBlocking = 10;  // like traffic, it cancels a lane change on contact
inline constexpr int kKnockedObstacle = 11;    // a fragile obstacle once knocked over
inline constexpr int kPlayerCar = 12;
inline constexpr int kTrafficCarVolume = 13;
inline constexpr int kDestroyerTrigger = 14;   // removes a destroyer obstacle on entering it
inline constexpr int kInstantKill = 15;
inline constexpr int kObstacle = 16;           // road obstacles, knocked about by traffic
inline constexpr int kPlayerTrigger = 17;      // triggers only the player car sets off
inline constexpr int kWreckedTraffic = 18;
inline constexpr int kCoin = 19;               // touched by the player car and by traffic only
inline constexpr int kLooseObject = 20;        // loose objects and dropped barrels: traffic drives through them

inline constexpr const char* kTrafficCarVolumeName = "TrafficCarVolume";

constexpr uint32_t Bit(int layer) { return 1u << layer; }

// Gives the world's layers their names and keeps the traffic cars' forward volumes out of
// contact with the road, which they would otherwise overlap every step. Player triggers meet
// the player car only, coins the car and traffic only, knocked obstacles no longer bother the
// car, and loose objects never stop traffic (a knocked traffic car would block the road).
void Configure(engine::PhysicsWorld& world);

}  // namespace WorldLayers
