#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/RunBankReceipt.h"

// What one run of a stage came to, as the run harness reports it.
struct RunReport {
  struct Milestone {
    std::string category;  // "score", "distance", "near_misses", "boost_seconds", "run_time", "wrecks"
    int target = 0;
    int bonus = 0;  // as the banner shows it, before the score multiplier
  };
  struct Banner {
    std::string title;
    std::string detail;
  };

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
  std::vector<Milestone> milestones;  // in the order they were reached
  std::vector<Banner> banners;        // in the order they slid in
  std::vector<std::string> achievements;  // as reported to the game services, in order
  std::optional<RunBankReceipt> bank;  // what the run paid into the store, once banked

  nlohmann::json ToJson() const;
  // Everything but the wall-clock time, which no two runs share.
  nlohmann::json DeterministicPart() const;
};
