// A stage chosen in the real game session plays with its catalogue values: its traffic, its
// goal line and its multiplier; a stage the player does not own does not start.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/RunEvents.h"
#include "game/hud/Strada_UIDashboardDisplay.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/support/PlaySession.h"
#include "game/world/Strada_TrafficCar.h"
#include "support/TempDir.h"

namespace {

// Most tests here start a stage in the fixture's session, let game time pass, and then read the
// traffic, the managers or the run's ending. The managers are looked up after StartStage, so they
// are those of the stage being played. The last test builds its own sessions, two in turn on one
// data directory, and finally opens the store itself to see what they left.
class StageChoiceTest : public PlaySessionTest {
 protected:
  // Active traffic cars on each half of the road, and how many of them face the player.
  struct Facing {
    int ownSide = 0;
    int ownSideFacingPlayer = 0;
    int oncomingSide = 0;
    int oncomingSideFacingPlayer = 0;
  };
  static Facing TrafficFacing() {
    std::vector<Strada_TrafficCar*> cars;
    engine::FindObjectsOfType(cars);
    Facing facing;
    for (const Strada_TrafficCar* car : cars) {
      // The player drives towards +z, so a car heading within about 26 degrees of -z faces the
      // player; the margin allows for a car turned a little. The bool adds 0 or 1 to the counts
      // below.
      const bool facesPlayer = car->transform().forward().z < -0.9f;
      // A car at exactly x = 0 counts as oncoming.
      if (car->transform().position().x > 0.0f) {
        ++facing.ownSide;
        facing.ownSideFacingPlayer += facesPlayer;
      } else {
        ++facing.oncomingSide;
        facing.oncomingSideFacingPlayer += facesPlayer;
      }
    }
    return facing;
  }
};

TEST_F(StageChoiceTest, TwoWayStagesSendOncomingTrafficAtThePlayerAndOneWayStagesDoNot) {
  StartStage("TsukiHighway");
  RunGameSeconds(6.0f);
  const Facing twoWay = TrafficFacing();
  // Without this, the next check would pass on an empty road as 0 == 0.
  EXPECT_GT(twoWay.oncomingSide, 0);
  EXPECT_EQ(twoWay.oncomingSideFacingPlayer, twoWay.oncomingSide);
  EXPECT_EQ(twoWay.ownSideFacingPlayer, 0);

  StartStage("MotorBay");
  RunGameSeconds(6.0f);
  const Facing oneWay = TrafficFacing();
  EXPECT_EQ(oneWay.ownSideFacingPlayer + oneWay.oncomingSideFacingPlayer, 0);
}

TEST_F(StageChoiceTest, TheChosenStagesValuesAreInEffect) {
  StartStage("ChopperChase");
  const GameManager& gm = *GameManager::Instance;
  const ScoreManager& scores = *ScoreManager::Instance;
  EXPECT_EQ(gm.currentLevel, LevelName::ChopperChase);
  EXPECT_EQ(gm.trafficSpeed, scores.getLevelTrafficSpeed(static_cast<int>(LevelName::ChopperChase)));
  EXPECT_EQ(gm.goalLinePos, 3000);
  EXPECT_FALSE(gm.twoWay);
  EXPECT_FLOAT_EQ(scores.currentMultiplier, scores.getLvlMultiplier(static_cast<int>(LevelName::ChopperChase)));
  EXPECT_GT(scores.currentMultiplier, 1.0f);
  // Gives the dashboard some frames to write its text before it is read.
  RunGameSeconds(0.5f);
  auto* dashboard = engine::FindObjectOfType<Strada_UIDashboardDisplay>();
  ASSERT_NE(dashboard, nullptr);
  EXPECT_EQ(dashboard->tScore->text, "RACE");
}

TEST_F(StageChoiceTest, ARaceStageEndsAtItsGoalLine) {
  StartStage("ChopperChase");
  std::vector<RunEnding> endings;
  // The handler writes to a local vector, so it must be unsubscribed before the test returns.
  const auto id = RunEvents::OnRunEnded.Subscribe([&](RunEnding e) { endings.push_back(e); });
  RunGameSeconds(4.5f);
  Strada_PlayerHandler& car = *player();
  const GameManager& gm = *GameManager::Instance;
  // Most of the race done: the car is put 20 m short of the line, rolling on.
  engine::Vec3 p = car.transform().position();
  // Only z changes, so the car keeps its lane. With startZ at 50 and the line at 3000, it lands on
  // 3030, and 20 m in three seconds needs just under 7 m/s.
  p.z = static_cast<float>(gm.startZ + gm.goalLinePos - 20);
  car.transform().SetPosition(p);
  RunGameSeconds(3.0f);
  RunEvents::OnRunEnded.Unsubscribe(id);
  EXPECT_TRUE(gm.goal);
  EXPECT_TRUE(gm.gameOver);
  // Comparing the whole list also rules out a second ending or one of another kind.
  EXPECT_EQ(endings, std::vector<RunEnding>{RunEnding::Goal});
}

TEST(StageChoiceSessionTest, AStageNotOwnedIsRefusedAndUnlockAllPlaysItWithoutSaving) {
  TempDir dir;
  SessionConfig config;
  config.dataDir = dir.path();
  {
    // The inner block closes this session before the next one opens the same directory.
    GameSession session(config);
    ASSERT_TRUE(session.error().empty()) << session.error();
    ASSERT_TRUE(session.SettleCar(std::nullopt).empty());
    const std::string refused = session.StartStage("NeonDaze");
    EXPECT_NE(refused.find("not owned"), std::string::npos) << refused;
    EXPECT_NE(session.engine().scenes().activeSceneName(), "NeonDaze");
    EXPECT_NE(session.StartStage("Atlantis").find("unknown stage"), std::string::npos);
  }
  // The directory stays the same, so the stage is still not owned and only this flag can make the
  // difference.
  config.unlockAll = true;
  {
    GameSession session(config);
    ASSERT_TRUE(session.SettleCar(std::nullopt).empty());
    EXPECT_EQ(session.StartStage("NeonDaze"), "");
    EXPECT_EQ(session.engine().scenes().activeSceneName(), "NeonDaze");
    session.engine().RunFrames(60);
  }
  auto opened = engine::PreferenceStore::Open(dir.path());
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_FALSE(opened.store->HasKey("NeonDazeBought")) << "an unlocked session writes no ownership";
}

}  // namespace
