#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// What the road's pickups and hazards did, for the layers above the world: the HUD, sound,
// the storm's sky flash and the run report subscribe. The diamond and the time gates speak
// through the run controller's RunEvents (OnStar, OnTimeAdded).
class RoadEvents {
 public:
  RoadEvents() = delete;

  static engine::Event<> OnCoinCollected;         // a coin reached the car
  static engine::Event<> OnGoldenCarSpawned;      // a traffic car turned golden (once a run at most)
  static engine::Event<> OnGoldenCarWrecked;      // the player rammed it
  static engine::Event<> OnObstacleHit;           // the car ran into an obstacle or a loose object
  static engine::Event<bool> OnBarrelGone;        // true: it touched the car; false: it was dodged
  static engine::Event<const engine::Vec3&> OnLightningStrike;  // where a bolt came down
  static engine::Event<float> OnStrikePassed;     // metres sideways between the car and a live strike it passed
  static engine::Event<> OnCrossingCarMet;        // the car passed a crossing car out on the road
};
