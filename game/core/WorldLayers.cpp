#include "game/core/WorldLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace WorldLayers {

void Configure(engine::PhysicsWorld& world) {
  world.SetLayerName(kRoadSurface, "Default");
  world.SetLayerName(kTrafficCar, "TrafficCar");
  world.SetLayerName(kSolidRoad, "RoadSolid");
  world.SetLayerName(kSolidRoadBlocking, "RoadBlocking");
  world.SetLayerName(kPlayerCar, "Player");
  world.SetLayerName(kTrafficCarVolume, kTrafficCarVolumeName);
  world.SetLayerName(kInstantKill, "InstantKill");
  world.SetLayerName(kWreckedTraffic, "WreckedTraffic");
  for (int layer : {kRoadSurface, kSolidRoad, kSolidRoadBlocking, kTrafficCarVolume}) {
    world.IgnoreLayerCollision(kTrafficCarVolume, layer);
  }
}

}  // namespace WorldLayers
