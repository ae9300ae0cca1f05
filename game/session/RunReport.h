#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// What one run of a stage came to, as the run harness reports it.
struct RunReport {
  std::string stage;
  int car = 0;
  uint64_t seed = 0;
  std::string ended;  // "crash", "time", "goal", "instant kill", or "seconds" when the limit stopped it
  float score = 0.0f;
  float distance = 0.0f;  // km
  int nearMisses = 0;
  int policeNearMisses = 0;
  float boostSeconds = 0.0f;
  float oppositeSideSeconds = 0.0f;
  int wrecks = 0;
  int wreckedPolice = 0;
  float longestBoost = 0.0f;
  float runTime = 0.0f;  // seconds from the countdown's end
  int coinsCollected = 0;      // coins that reached the car
  int diamondsCollected = 0;   // passes through the stage's diamond
  int timeGatesPassed = 0;
  bool goldenCarSpawned = false;
  bool goldenCarWrecked = false;
  int obstaclesHit = 0;        // obstacles and loose objects the car ran into
  int barrelsDodged = 0;       // barrels that vanished while the run went on without touching the car
  int barrelsHit = 0;
  int lightningStrikesNear = 0;  // strikes the car passed close by or drove into
  int crossingCarsMet = 0;     // crossing cars the car drove past out on the road
  int frames = 0;
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;

  nlohmann::json ToJson() const;
  // Everything but the wall-clock time, which no two runs share.
  nlohmann::json DeterministicPart() const;
};
