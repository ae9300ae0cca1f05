// Obstacles, loose objects, the barrier guards, crossing cars, the helicopter's barrels and
// the storm's lightning, in real play scenes driven through the game's own frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/RunEvents.h"
#include "game/core/WorldLayers.h"
#include "game/scenes/StageContent.h"
#include "game/world/BarrelBomb.h"
#include "game/world/CrossTraffic.h"
#include "game/world/Helicopter.h"
#include "game/world/LightningStriker.h"
#include "game/world/Obstacle.h"
#include "game/world/PlayerObstacle.h"
#include "game/world/RoadEvents.h"
#include "game/world/RunSounds.h"
#include "game/world/SpawnOnCollision.h"
#include "game/world/WeatherEffects.h"
#include "game/world/RoadRunFixture.h"

namespace {

class HazardsTest : public RoadRunFixture {
 protected:
  // The nearest of these standing on the road at least `ahead` metres in front of the car.
  template <class T, class Pred>
  T* NearestAhead(float ahead, Pred usable) {
    T* best = nullptr;
    for (T* thing : All<T>()) {
      const float z = thing->transform().position().z;
      if (z < carAt().z + ahead || !usable(*thing)) continue;
      if (!best || z < best->transform().position().z) best = thing;
    }
    return best;
  }

  int Counted(engine::Event<>& event, const std::function<void()>& during) {
    int count = 0;
    const auto id = event.Subscribe([&count] { ++count; });
    during();
    event.Unsubscribe(id);
    return count;
  }
};

// A barrier board of the road works: traffic runs into it, it loses a hitpoint, flies off
// with sparks and is gone half a second later.
TEST_F(HazardsTest, AnObstacleTakesItsHitsAndIsThrown) {
  StartRun("SunnyCoast");
  ClearTheRoad();
  Obstacle* board = NearestAhead<Obstacle>(60.0f, [](const Obstacle& o) { return !o.fragile && !o.activated; });
  ASSERT_NE(board, nullptr) << "a segment with road works lies ahead";
  EXPECT_TRUE(board->rb->isKinematic()) << "it stands still until hit";
  const engine::Vec3 at = board->transform().position();
  TrafficAhead(at.z - 12.0f - carAt().z, at.x);
  RunUntil([&]() -> bool { return board->activated; }, 3.0f);
  ASSERT_TRUE(board->activated) << "the car ran into it";
  EXPECT_EQ(board->hitpoints, board->maxHitpoints - 1);
  EXPECT_FALSE(board->rb->isKinematic());
  RunFrames(3);
  EXPECT_GT(board->rb->velocity().y, 4.0f) << "thrown up";
  EXPECT_EQ(board->gameObject().GetComponent<SpawnOnCollision>()->spawns, 1) << "sparks where the car hit";
  RunGameSeconds(0.6f);
  EXPECT_FALSE(board->gameObject().activeSelf()) << "hidden half a second after the knock";
  EXPECT_EQ(board->hitpoints, board->maxHitpoints - 1) << "hits closer than 0.7 s apart count once";
}

// A cone of the road works is knocked over by a touch: the player's car sends it flying
// without losing speed to it.
TEST_F(HazardsTest, AFragileConeFliesOffTheCarUntouched) {
  StartRun("SunnyCoast");
  ClearTheRoad();
  Obstacle* cone = NearestAhead<Obstacle>(60.0f, [](const Obstacle& o) { return o.fragile && !o.activated; });
  ASSERT_NE(cone, nullptr);
  const engine::Vec3 at = cone->transform().position();
  PutCar(at.x, at.z - 8.0f, 30.0f);
  const int hits = Counted(RoadEvents::OnObstacleHit, [&] { RunUntil([&]() -> bool { return cone->activated; }, 1.0f); });
  ASSERT_TRUE(cone->activated);
  EXPECT_GE(hits, 1) << "the car ran into the cone (and maybe its neighbour)";
  EXPECT_EQ(cone->gameObject().layer(), WorldLayers::kKnockedObstacle);
  EXPECT_FALSE(cone->colli->isTrigger()) << "it tumbles as a solid body";
  EXPECT_GT(carBody().velocity().z, 29.0f);
}

TEST_F(HazardsTest, ALooseObjectHurtsTheCarOutsideABoostAndScoresInsideOne) {
  StartRun("MotorBay");
  ClearTheRoad();
  auto standing = [](const PlayerObstacle& o) { return !o.playerDidCollide; };
  PlayerObstacle* first = NearestAhead<PlayerObstacle>(40.0f, standing);
  ASSERT_NE(first, nullptr) << "a loose object lies ahead";
  engine::Vec3 at = first->transform().position();
  PutCar(at.x, at.z - 15.0f, 35.0f);
  float speedBefore = 0.0f;
  const int hits = Counted(RoadEvents::OnObstacleHit, [&] {
    for (int frame = 0; frame < 120 && !first->playerDidCollide; ++frame) {
      speedBefore = carBody().velocity().z;
      RunFrames(1);
    }
  });
  ASSERT_TRUE(first->playerDidCollide);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(game().isReceivingDamage()) << "the hit opens the damage window";
  EXPECT_LT(carBody().velocity().z, speedBefore * 0.92f) << "the hit costs a tenth of the speed";
  EXPECT_FALSE(first->colli->enabled()) << "used up";
  RunGameSeconds(0.5f);
  EXPECT_FALSE(game().isReceivingDamage());

  PlayerObstacle* second = NearestAhead<PlayerObstacle>(40.0f, standing);
  ASSERT_NE(second, nullptr);
  at = second->transform().position();
  game().ForceBoost(3.0f);
  PutCar(at.x, at.z - 15.0f, 35.0f);
  RunFrames(1);
  float scoreJump = 0.0f;
  while (!second->playerDidCollide && game().playerSuperBoost) {
    const float before = car().score;
    RunFrames(1);
    scoreJump = car().score - before;
  }
  ASSERT_TRUE(second->playerDidCollide);
  EXPECT_GE(scoreJump, 5.0f) << "five points for flinging it away";
  EXPECT_LT(scoreJump, 6.0f);
  EXPECT_FALSE(game().isReceivingDamage());
  RunFrames(3);
  EXPECT_GT(second->rb->velocity().y, 10.0f) << "flung high";
}

// Steered hard at the right barrier, the car is held off it: the guard kills the drift and
// pushes it back towards the road.
TEST_F(HazardsTest, TheBarrierGuardPushesTheCarBackAndKillsItsDrift) {
  StartRun("MotorBay");
  ClearTheRoad();
  const StageContent stage = StageContent::Load("MotorBay");
  const float guardInside = 0.5f * static_cast<float>(stage.lanes) * stage.laneWidth + stage.shoulder - 0.3f;  // 0.3 m of guard
  const engine::BoxCollider& box = *car().gameObject().GetComponentInChildren<engine::BoxCollider>();
  session().input().Queue(engine::InputEvent::KeyDown(engine::Key::RightArrow));
  float deepest = 0.0f;       // how far the car's side got past the guard's edge
  float drift = 0.0f;         // the fastest it still slid towards the barrier once well inside
  float turn = 0.0f;
  bool caught = false;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    const float into = box.bounds().max().x - guardInside;
    deepest = std::max(deepest, into);
    caught = caught || (into > 0.0f && carBody().velocity().x == 0.0f);
    if (!caught || into < 0.1f) continue;
    drift = std::max(drift, carBody().velocity().x);
    turn = std::max(turn, std::fabs(carBody().angularVelocity().y));
  }
  const float finallyInto = box.bounds().max().x - guardInside;
  session().input().Queue(engine::InputEvent::KeyUp(engine::Key::RightArrow));
  ASSERT_TRUE(caught) << "steered at the barrier, the car reached the guard";
  EXPECT_LT(drift, 0.1f) << "no drift towards the barrier inside the guard";
  EXPECT_LT(turn, 0.1f) << "nor a turn into it";
  EXPECT_LT(finallyInto, deepest - 0.3f) << "pushed back towards the road with the key still held";
}

// At a junction a car crosses the highway, starts again from its side, and a boosting car
// wrecks it for a wreck's pay.
TEST_F(HazardsTest, ACrossingCarCrossesReturnsAndCanBeWrecked) {
  StartRun("AsaDistrict");
  ClearTheRoad();
  CrossTraffic* crossing = NearestAhead<CrossTraffic>(20.0f, [](const CrossTraffic&) { return true; });
  ASSERT_NE(crossing, nullptr) << "a junction lies ahead";
  const float startX = crossing->startPos.x;  // its segment stands at x = 0
  EXPECT_EQ(crossing->goalX, -engine::RoundToInt(startX));
  bool crossedTheMiddle = false;
  bool startedAgain = false;
  const float end = Now() + crossing->timer;
  while (Now() < end && !startedAgain) {
    RunFrames(1);
    const float x = crossing->transform().position().x;
    crossedTheMiddle = crossedTheMiddle || (x > 0.0f) != (startX > 0.0f);
    startedAgain = crossedTheMiddle && std::fabs(x - startX) < 1.0f;
  }
  EXPECT_TRUE(crossedTheMiddle) << "it drives across the road";
  EXPECT_TRUE(startedAgain) << "and starts again from its side";

  game().ForceBoost(3.0f);
  const int wrecksBefore = game().wrecks;
  crossing->transform().SetPosition({carAt().x, 0.0f, carAt().z + 7.0f});
  RunUntil([&]() -> bool { return crossing->playerDidCollide; }, 1.0f);
  ASSERT_TRUE(crossing->playerDidCollide);
  EXPECT_EQ(game().wrecks, wrecksBefore + 1) << "credited as a wreck";
  EXPECT_EQ(crossing->bodyCollider->gameObject().layer(), WorldLayers::kWreckedTraffic);
  RunGameSeconds(2.2f);
  EXPECT_FALSE(crossing->playerDidCollide) << "two seconds later it crosses again";
  EXPECT_EQ(crossing->bodyCollider->gameObject().layer(), WorldLayers::kTrafficCar);
}

// ChopperChase's helicopter: barrels fall well ahead of the car from the run's eighth second;
// a super boost holds its fire until three seconds after it; once the run is over it leaves.
TEST_F(HazardsTest, TheHelicopterDropsBarrelsAheadHoldsFireInABoostAndFliesAwayAfterTheRun) {
  StartRun("ChopperChase");
  ClearTheRoad();
  const std::vector<Helicopter*> helicopters = All<Helicopter>();
  ASSERT_EQ(helicopters.size(), 1u);
  Helicopter& helicopter = *helicopters.front();
  // A drop is a barrel that is out now and was not at the last look: gone barrels are dropped again.
  std::set<const BarrelBomb*> out, ever;
  std::vector<float> droppedAhead;
  auto watch = [&] {
    std::set<const BarrelBomb*> now;
    for (const BarrelBomb* barrel : All<BarrelBomb>()) {
      now.insert(barrel);
      ever.insert(barrel);
      if (!out.contains(barrel)) droppedAhead.push_back(barrel->transform().position().z - carAt().z);
    }
    out = std::move(now);
  };
  RunUntil([&] { watch(); return !droppedAhead.empty(); }, 12.0f);
  ASSERT_FALSE(droppedAhead.empty()) << "a burst begins";
  EXPECT_GT(game().getTimeScore(), 8.0f);
  for (float ahead : droppedAhead) EXPECT_GT(ahead, 20.0f) << "dropped well ahead of the car";

  game().ForceBoost(3.0f);
  const size_t beforeBoost = droppedAhead.size();
  float furthestAim = 0.0f;  // how far ahead of the car the helicopter aims while the boost lasts
  RunFrames(1);
  RunUntil([&] {
    watch();
    if (!game().playerSuperBoost) return true;
    furthestAim = std::max(furthestAim, helicopter.targetPos.z - carAt().z);
    return false;
  }, 4.0f);
  EXPECT_LT(furthestAim, 3.5f) << "it falls back over the car while it boosts";
  RunUntil([&] { watch(); return false; }, 2.9f);
  EXPECT_EQ(droppedAhead.size(), beforeBoost) << "no drops in the boost nor the three seconds after it";
  RunUntil([&] { watch(); return droppedAhead.size() > beforeBoost; }, 12.0f);
  EXPECT_GT(droppedAhead.size(), beforeBoost) << "then it drops again";
  EXPECT_LT(ever.size(), droppedAhead.size()) << "barrels that are gone are dropped again, not made anew";

  car().InstaKill();
  const engine::Vec3 from = helicopter.transform().position();
  RunGameSeconds(1.0f);
  const engine::Vec3 to = helicopter.transform().position();
  EXPECT_NEAR(to.z - from.z, 20.0f, 2.0f) << "away down the road";
  EXPECT_NEAR(to.y - from.y, 2.0f, 0.5f) << "climbing";
}

// NowhereBridge's storm: a strike in another lane is passed safely; one in the car's lane
// destroys the car, and the bolt follows the wreck until the storm stops for the run.
TEST_F(HazardsTest, LightningDestroysACarThatDrivesIntoTheStrikeAndNothingOutsideIt) {
  StartRun("NowhereBridge");
  ClearTheRoad();
  const std::vector<LightningStriker*> strikers = All<LightningStriker>();
  ASSERT_EQ(strikers.size(), 1u);
  LightningStriker& storm = *strikers.front();
  RunUntil([&] { return storm.ready; }, 2.0f);
  ASSERT_TRUE(storm.ready);
  std::vector<float> lanes;
  for (const engine::Transform* line : Strada_TrafficPooling::Instance()->lines) lanes.push_back(line->position().x);
  EXPECT_EQ(storm.lanes, lanes) << "it strikes the traffic lanes";
  const float carX = carAt().x;
  storm.lanes = {lanes.front()};
  std::vector<float> passedBy;
  const auto passedId = RoadEvents::OnStrikePassed.Subscribe([&passedBy](float sideways) { passedBy.push_back(sideways); });
  RunUntil([&] { return passedBy.size() >= 2; }, 20.0f);
  ASSERT_GE(passedBy.size(), 2u);
  for (float sideways : passedBy) EXPECT_NEAR(sideways, carX - lanes.front(), 0.5f);
  EXPECT_FALSE(game().gameOver) << "strikes beside the car harm nothing";

  storm.lanes = {carX};
  std::vector<RunEnding> endings;
  const auto endedId = RunEvents::OnRunEnded.Subscribe([&endings](RunEnding e) { endings.push_back(e); });
  RunUntil([&] { return game().gameOver; }, 12.0f);
  RunEvents::OnRunEnded.Unsubscribe(endedId);
  RoadEvents::OnStrikePassed.Unsubscribe(passedId);
  ASSERT_EQ(endings, std::vector<RunEnding>{RunEnding::InstantKill});
  EXPECT_TRUE(game().killedByDestroyer);
  EXPECT_TRUE(storm.useOther) << "the bolt sticks to the wreck";
  RunRealSeconds(0.6f);
  EXPECT_FALSE(storm.useOther);
  EXPECT_FALSE(storm.lineRenderer->enabled());
  EXPECT_EQ(storm.nextStrike, std::numeric_limits<float>::infinity()) << "no more strikes this run";
}

// A strike lights NowhereBridge's stormy sky at once and cracks close by; its thunder comes as
// late as sound takes from where the bolt came down, and the light fades again.
TEST_F(HazardsTest, AStrikeLightsTheSkyAndItsThunderComesFromWhereItFell) {
  StartRun("NowhereBridge");
  ClearTheRoad();
  LightningStriker& storm = *All<LightningStriker>().front();
  WeatherEffects& weather = *engine::FindObjectOfType<WeatherEffects>();
  const RunSounds& sounds = *engine::FindObjectOfType<RunSounds>();
  ASSERT_EQ(weather.weather, Weather::Storm);
  weather.nextFlash = std::numeric_limits<float>::infinity();  // only the strikes light the sky now
  RunUntil([&] { return storm.ready && weather.flash == 0.0f && weather.thunderAt < 0.0f; }, 3.0f);
  ASSERT_TRUE(storm.ready);
  ASSERT_EQ(engine::RenderSettings::Get().ambientIntensity, 1.0f);
  storm.lanes = {30.0f};  // beside the road, where the car cannot drive into it

  float struckAt = -1.0f, metresAway = 0.0f;
  const auto id = RoadEvents::OnLightningStrike.Subscribe([&](const engine::Vec3& where) {
    struckAt = Now();
    metresAway = glm::distance(engine::Camera::main()->transform().position(), where);
  });
  RunUntil([&] { return struckAt >= 0.0f; }, 8.0f);
  RoadEvents::OnLightningStrike.Unsubscribe(id);
  ASSERT_GE(struckAt, 0.0f);
  EXPECT_GT(weather.flash, 0.9f) << "the sky lights at once";
  EXPECT_EQ(sounds.cues->oneShotsOf(sounds.lightningStrike.get()), 1) << "the bolt cracks";
  EXPECT_NEAR(weather.thunderAt - struckAt, metresAway / 343.0f, 0.01f);
  RunFrames(1);
  EXPECT_GT(engine::RenderSettings::Get().ambientIntensity, 1.8f);

  RunUntil([&] { return weather.thunderAt < 0.0f; }, 1.0f);
  EXPECT_EQ(weather.thunderSource->oneShotsOf(weather.thunder.get()), 1) << "thunder follows";
  RunGameSeconds(1.0f);
  EXPECT_EQ(weather.flash, 0.0f);
  EXPECT_EQ(engine::RenderSettings::Get().ambientIntensity, 1.0f);
  EXPECT_FALSE(game().gameOver);
}

}  // namespace
