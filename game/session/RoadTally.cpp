/*
 * Keeps running counts through small handlers subscribed to road and run events, and hands them to
 * a report on request. The counters start at zero with the object and are never reset, so a second
 * run needs a new object.
 */
#include "game/session/RoadTally.h"

#include "game/core/GameManager.h"
#include "game/core/RunEvents.h"
#include "game/session/RunReport.h"
#include "game/world/RoadEvents.h"

// A strike passed at 5.9 sideways adds 1 and one at 6.0 adds 0, since the comparison's bool is
// summed.
RoadTally::RoadTally()
    : coinId_(RoadEvents::OnCoinCollected.Subscribe([this] { ++coins_; })),
      starId_(RunEvents::OnStar.Subscribe([this] { ++diamonds_; })),
      timeId_(RunEvents::OnTimeAdded.Subscribe([this](const TimeBonus&) { ++timeGates_; })),
      spawnedId_(RoadEvents::OnGoldenCarSpawned.Subscribe([this] { goldenSpawned_ = true; })),
      wreckedId_(RoadEvents::OnGoldenCarWrecked.Subscribe([this] { goldenWrecked_ = true; })),
      obstacleId_(RoadEvents::OnObstacleHit.Subscribe([this] { ++obstacles_; })),
      barrelId_(RoadEvents::OnBarrelGone.Subscribe([this](bool hit) {
        // A barrel still lying about when the run ends was not dodged.
        if (hit) {
          // A hit counts whatever the run's state; a barrel gone untouched needs the run under
          // way.
          ++barrelsHit_;
        } else if (RunUnderWay()) {
          ++barrelsDodged_;
        }
      })),
      strikeId_(RoadEvents::OnStrikePassed.Subscribe([this](float sideways) { strikesNear_ += sideways < kNearStrike; })),
      crossingId_(RoadEvents::OnCrossingCarMet.Subscribe([this] { ++crossingCars_; })) {}

// The handlers hold a raw this, so they must be removed before the counters they write to are
// gone.
RoadTally::~RoadTally() {
  RoadEvents::OnCoinCollected.Unsubscribe(coinId_);
  RunEvents::OnStar.Unsubscribe(starId_);
  RunEvents::OnTimeAdded.Unsubscribe(timeId_);
  RoadEvents::OnGoldenCarSpawned.Unsubscribe(spawnedId_);
  RoadEvents::OnGoldenCarWrecked.Unsubscribe(wreckedId_);
  RoadEvents::OnObstacleHit.Unsubscribe(obstacleId_);
  RoadEvents::OnBarrelGone.Unsubscribe(barrelId_);
  RoadEvents::OnStrikePassed.Unsubscribe(strikeId_);
  RoadEvents::OnCrossingCarMet.Unsubscribe(crossingId_);
}

// A start time still at zero counts as not begun, so barrels gone by then are not dodges.
bool RoadTally::RunUnderWay() {
  const GameManager* game = GameManager::Instance;
  return game && game->gameStartTime > 0.0f && !game->gameOver;
}

void RoadTally::CopyInto(RunReport& report) const {
  report.coinsCollected = coins_;
  report.diamondsCollected = diamonds_;
  report.timeGatesPassed = timeGates_;
  report.goldenCarSpawned = goldenSpawned_;
  report.goldenCarWrecked = goldenWrecked_;
  report.obstaclesHit = obstacles_;
  report.barrelsDodged = barrelsDodged_;
  report.barrelsHit = barrelsHit_;
  report.lightningStrikesNear = strikesNear_;
  report.crossingCarsMet = crossingCars_;
}
