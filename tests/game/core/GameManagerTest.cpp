/*
 * Exercises the run controller without a car: its single instance, stage choice and ownership,
 * flags set on scene load, coin bursts, and calls made before a run starts. The fixture builds the
 * progression object with its stage catalogue first, then the controller, then runs a frame so
 * both have started. Tests call the controller directly and read its public fields, the stored
 * preferences or the objects in the scene.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/store/Prefs.h"
#include "game/core/BulletTime.h"
#include "game/core/StageTutorialPage.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StageCatalogue.h"
#include "game/progression/StoreKeys.h"
#include "game/support/GameFixture.h"

namespace {

// The page the main menu opens for a chosen stage, as far as the run controller sees it.
class TutorialPageRecorder : public engine::Component, public StageTutorialPage {
 public:
  // Keeps the scene name instead of opening a page; an empty string means that the controller
  // never asked for one.
  void TutorialOpen(const std::string& stageScene) override { opened = stageScene; }
  std::string opened;
};

// The run controller and the progression singleton as the start-up scene makes them.
class GameManagerTest : public GameFixture {
 protected:
  GameManagerTest() {
    engine::GameObject* scores = engine::CreateObject("ScoreManager");
    scoreManager = scores->AddComponent<ScoreManager>();
    // The catalogue is in place before the first frame, so it is there when the components start.
    scoreManager->levelData = StageCatalogue::Load(engine().resources());
    engine::GameObject* object = engine::CreateObject("GameManager");
    manager = object->AddComponent<GameManager>();
    object->AddComponent<BulletTime>();
    RunFrames(1);
  }

  ScoreManager* scoreManager = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, OneInstanceSurvivesAndTheFirstStageIsOwned) {
  EXPECT_EQ(GameManager::Instance, manager);
  EXPECT_EQ(&manager->gameObject().scene(), &engine().scenes().persistentScene());
  EXPECT_EQ(engine::Prefs::GetInt("MotorBayBought"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("HighwayMotorBayBought"), 1);

  engine::GameObject* duplicate = engine::CreateObject("GameManager");
  duplicate->AddComponent<GameManager>();
  // The duplicate removes itself during this frame, after which the lookup by name and by type
  // must both find only the first one.
  RunFrames(1);
  EXPECT_EQ(GameManager::Instance, manager);
  EXPECT_EQ(engine::FindObject("GameManager"), &manager->gameObject());
  std::vector<GameManager*> all;
  engine::FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(GameManagerTest, ChoosingAStageRecordsItOnlyWhenOwned) {
  auto* menu = engine::CreateObject("MainMenu")->AddComponent<TutorialPageRecorder>();
  // A refused choice must leave every run setting as it was, so the checks below expect the
  // starting values and not 34 or two-way traffic.
  manager->LoadGameLevel(LevelName::ChopperChase, true, 34);  // not owned, no coins: no purchase
  EXPECT_EQ(manager->currentLevel, LevelName::MotorBay);
  EXPECT_FALSE(manager->twoWay);
  EXPECT_EQ(manager->trafficSpeed, 28);
  EXPECT_EQ(manager->goalLinePos, -1);
  EXPECT_TRUE(menu->opened.empty());

  // Marks the stage as owned directly in the store, so the same call now goes through without
  // coins.
  StoreKeys::StageBought.For(LevelName::ChopperChase).Set(1);
  manager->LoadGameLevel(LevelName::ChopperChase, true, 34);
  EXPECT_EQ(manager->currentLevel, LevelName::ChopperChase);
  EXPECT_TRUE(manager->twoWay);
  EXPECT_EQ(manager->trafficSpeed, 34);
  EXPECT_EQ(manager->goalLinePos, 3000);
  EXPECT_EQ(menu->opened, "ChopperChase");
}

TEST_F(GameManagerTest, SceneLoadedFlagsResetTheStartBoostAndClocks) {
  // Starts with values that differ from the reset ones, so a field that was not cleared would
  // show.
  manager->startBoostUsed = true;
  manager->gameStartTime = 12.0f;
  manager->timeScoreDebug = 3.0f;
  manager->timeAttack = false;
  // Loading only raises the two flags; the used start boost survives it. The call with false is
  // the one that clears the boost and both clocks.
  manager->GameSceneLoaded(true);
  EXPECT_TRUE(manager->gameSceneLoaded);
  EXPECT_TRUE(manager->startBoostUsed);
  EXPECT_TRUE(manager->timeAttack);
  manager->GameSceneLoaded(false);
  EXPECT_FALSE(manager->gameSceneLoaded);
  EXPECT_FALSE(manager->startBoostUsed);
  EXPECT_EQ(manager->gameStartTime, 0.0f);
  EXPECT_EQ(manager->timeScoreDebug, 0.0f);
}

TEST_F(GameManagerTest, CoinBurstSpawnsTwelveCoinsOnePerFrameAroundThePoint) {
  int built = 0;
  // The template counts how often it is built, which gives the number of coins without searching
  // the scene.
  manager->coinTemplate = engine::Template("Coin", [&built](engine::GameObject&) { ++built; });
  const engine::Vec3 at(3.0f, 1.0f, 100.0f);
  manager->CoinSource(at);
  EXPECT_EQ(built, 1);  // the first at once
  RunFrames(5);
  EXPECT_EQ(built, 6);
  // Ten more frames would make 16 at one per frame, so stopping at 12 shows the burst has an end.
  RunFrames(10);
  EXPECT_EQ(built, 12);
  std::vector<engine::GameObject*> coins;
  for (const auto& object : engine().scenes().activeScene().objects()) {
    // Picks out the spawned copies by the suffix that instantiating adds to the template's name.
    if (object->name() == "Coin(Clone)") coins.push_back(object.get());
  }
  ASSERT_EQ(coins.size(), 12u);
  // Each coin must lie 2 units from the point, whichever direction it was given.
  for (engine::GameObject* coin : coins) EXPECT_NEAR(glm::length(coin->transform().position() - at), 2.0f, 1e-3f);
}

TEST_F(GameManagerTest, WithoutARunTheAccessorsAndBonusesAreSafe) {
  EXPECT_EQ(manager->getPlayerDist(), 0.0f);
  EXPECT_EQ(manager->getPlayer(), nullptr);
  EXPECT_EQ(manager->getTimeScore(), 0.0f);
  manager->MultiplierBonus();  // no run started: nothing
  EXPECT_EQ(manager->bonusMultiplier, 1);
  // Unlike the multiplier, the item count goes up even without a run.
  manager->Collect();
  EXPECT_EQ(manager->collectedItems, 1);
  // These three have no result to check here; the test only requires that they return without a
  // car or traffic.
  manager->AddScore(100);
  manager->AddBonusTime(3);
  manager->BombNearbyTraffic();
  manager->GotHit();
  EXPECT_TRUE(manager->isReceivingDamage());
  manager->CrashPlayer();  // no car, no copy: only the camera shake and slow motion
  EXPECT_TRUE(manager->gameObject().GetComponent<BulletTime>()->isBulletTime);
}

}  // namespace
