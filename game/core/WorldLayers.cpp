/*
 * Sets up the whole layer table in one pass over the physics world: names first, then the pairs of
 * layers that must not collide. Pairs it does not list keep whatever setting the world already
 * had.
 */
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
  world.SetLayerName(kDestroyerCollision, "DestroyerCollision");
  world.SetLayerName(kKnockedObstacle, "KnockedObstacle");
  world.SetLayerName(kDestroyerTrigger, "DestroyerTrigger");
  world.SetLayerName(kObstacle, "Obstacle");
  world.SetLayerName(kPlayerTrigger, "PlayerTrigger");
  world.SetLayerName(kCoin, "Coin");
  world.SetLayerName(kLooseObject, "LooseObject");
  // The volume's own layer is in the list too, so the volumes of two cars following each other do
  // not collide either.
  for (int layer : {kRoadSurface, kSolidRoad, kSolidRoadBlocking, kTrafficCarVolume, kObstacle}) {
    world.IgnoreLayerCollision(kTrafficCarVolume, layer);
  }
  // These two layers work by exclusion: every layer index is switched off except the permitted
  // ones, including the layer against itself. A layer added later is therefore ignored by triggers
  // and coins until it is exempted here.
  for (int layer = 0; layer < 32; ++layer) {
    if (layer != kPlayerCar) world.IgnoreLayerCollision(kPlayerTrigger, layer);
    if (layer != kPlayerCar && layer != kTrafficCar) world.IgnoreLayerCollision(kCoin, layer);
  }
  world.IgnoreLayerCollision(kKnockedObstacle, kPlayerCar);
  // A cone knocked flying is light debris: it does not stop the traffic it lands on.
  world.IgnoreLayerCollision(kKnockedObstacle, kTrafficCar);
  world.IgnoreLayerCollision(kLooseObject, kTrafficCar);
  world.IgnoreLayerCollision(kLooseObject, kTrafficCarVolume);
}

}  // namespace WorldLayers
