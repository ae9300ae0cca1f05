#pragma once
#include "engine/core/Event.h"

struct RunReport;

// Counts what the road gave and threw at the car during one run, from the run controller's
// and the road's events, for the run report. Listens from construction to destruction.
class RoadTally {
 public:
  static constexpr float kNearStrike = 6.0f;  // metres sideways a passed strike counts as near

  RoadTally();
  ~RoadTally();
  RoadTally(const RoadTally&) = delete;
  RoadTally& operator=(const RoadTally&) = delete;

  // Writes the counts into the report's road fields.
  void CopyInto(RunReport& report) const;

 private:
  static bool RunUnderWay();

  int coins_ = 0;
  int diamonds_ = 0;
  int timeGates_ = 0;
  bool goldenSpawned_ = false;
  bool goldenWrecked_ = false;
  int obstacles_ = 0;
  int barrelsDodged_ = 0;
  int barrelsHit_ = 0;
  int strikesNear_ = 0;
  int crossingCars_ = 0;
  engine::SubscriptionId coinId_, starId_, timeId_, spawnedId_, wreckedId_, obstacleId_, barrelId_, strikeId_, crossingId_;
};
