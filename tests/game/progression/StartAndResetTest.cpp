/*
 * Checks what the stored progress looks like after a first start, after old keys are migrated and
 * after the player resets everything. The tests plant values through StoreKeys, run KeyMigration,
 * the score manager or a menu button, and then read the same keys back along with the manager's
 * own cached fields. Stored keys and cached fields can drift apart, so the start and reset tests
 * look at both. The reset tests add a menu scene and a run controller to see which objects outlive
 * the wipe, and end by reopening the store to see what was really saved.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/store/Prefs.h"
#include "game/garage/ButtonHelper.h"
#include "game/core/GameManager.h"
#include "game/progression/KeyMigration.h"
#include "game/progression/StoreKeys.h"

namespace {

using StartTest = ProgressionTest;

TEST_F(StartTest, AFreshStoreReadsZeroCountersAndOwnsOnlyTheFreeStage) {
  // The first start as the managers do it: the run controller's migration, then the
  // progression singleton's first frame.
  KeyMigration::Run();
  ScoreManager* manager = &StartScoreManager();
  for (const StoreKey<int>& key :
       {StoreKeys::Currency, StoreKeys::Xp, StoreKeys::TotalPlayCount, StoreKeys::BestNearMissCount,
        StoreKeys::BestWreckCount, StoreKeys::CarsOwned, StoreKeys::TotalWreckedCopsCount, StoreKeys::MainosCounter}) {
    EXPECT_EQ(key.Get(), 0) << key.name();
  }
  for (const StoreKey<float>& key : {StoreKeys::BestScore, StoreKeys::BestDistance, StoreKeys::BestTime}) {
    EXPECT_EQ(key.Get(), 0.0f) << key.name();
  }
  // MotorBay is the one stage a fresh store owns, and KeyMigration::Run alone grants it: the next
  // test checks the same flag with no call to StartScoreManager after the store is emptied.
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::MotorBay).Get(), 1);
  EXPECT_EQ(StoreKeys::LegacyMotorBayBought.Get(), 1);
  // Starts at 1 to pass over MotorBay. Has is asked for the purchase because Get reads 0 both for
  // an absent key and for a stored 0, and an unowned stage should have no key at all.
  for (int i = 1; i < kLevelCount; ++i) {
    const auto stage = static_cast<LevelName>(i);
    EXPECT_FALSE(StoreKeys::StageBought.For(stage).Has()) << LevelNameText(stage);
    EXPECT_EQ(StoreKeys::StageStars.For(stage).Get(), 0);
  }
  EXPECT_EQ(manager->currentLevel, 0);
  EXPECT_EQ(manager->getCollectedStarCount(), 0);
}

TEST_F(StartTest, TheMigrationCarriesOldKeysOver) {
  struct Case {
    const char* what;
    int legacyBest;
    int currentBest;  // -1: absent
    int expectedBest;
  };
  // The larger of the two bests wins: 1200 against 900 gives 1200, 1200 against 1500 leaves 1500.
  const Case cases[] = {
      {"an old best above the new one is taken", 1200, 900, 1200},
      {"a higher new best stays", 1200, 1500, 1500},
      {"an old best with no new one is taken", 700, -1, 700},
      {"no old best leaves the new one alone", 0, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs an empty store. Without this, the 1500 left by the second row would still be
    // there in the third, which sets no new best, and would beat its 700.
    engine::Prefs::DeleteAll();
    // Written even when it is 0, so "no old best" is tested here as a stored zero, not as an
    // absent key.
    StoreKeys::LegacyBestSunnyCoast.Set(c.legacyBest);
    if (c.currentBest >= 0) StoreKeys::StageBest.For(LevelName::SunnyCoast).Set(c.currentBest);
    KeyMigration::Run();
    EXPECT_EQ(StoreKeys::StageBest.For(LevelName::SunnyCoast).Get(), c.expectedBest);
    EXPECT_FALSE(StoreKeys::StageBought.For(LevelName::SunnyCoast).Has()) << "a best score does not buy the stage";
  }

  // Purchases and bests are carried over independently: SunnyCoast has only an old purchase here
  // and MotorBay only an old best. MotorBay still ends up bought, although no purchase was planted
  // for it.
  engine::Prefs::DeleteAll();
  StoreKeys::LegacySunnyCoastBought.Set(1);
  StoreKeys::LegacyBestMotorBay.Set(4000);
  KeyMigration::Run();
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).Get(), 1);
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::MotorBay).Get(), 4000);
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::MotorBay).Get(), 1);
}

TEST_F(StartTest, StoredDiamondsOnlyRaiseTheCatalogue) {
  StoreKeys::StageStars.For(LevelName::SunnyCoast).Set(3);
  StoreKeys::StageStars.For(LevelName::KazeRoad).Set(1);
  // Built by hand instead of through StartScoreManager, so that the catalogue can be changed
  // before the component's first frame.
  engine::GameObject* object = engine::CreateObject("ScoreManager");
  ScoreManager* manager = object->AddComponent<ScoreManager>();
  manager->levelData = StageCatalogue::Load(engine->resources());
  manager->levelData[static_cast<size_t>(LevelName::KazeRoad)].stars = 2;
  engine->Frame();
  EXPECT_EQ(manager->getLevelStars(LevelName::SunnyCoast), 3);
  EXPECT_EQ(manager->getLevelStars(LevelName::KazeRoad), 2);
  // The higher of stored and catalogue value counts for each stage: SunnyCoast takes the stored 3,
  // KazeRoad keeps the catalogue's 2 over the stored 1, and 3 + 2 = 5 with nothing from the other
  // stages.
  EXPECT_EQ(manager->getCollectedStarCount(), 5);
}

TEST_F(StartTest, ASecondScoreManagerDestroysItself) {
  ScoreManager& first = StartScoreManager();
  engine::GameObject* duplicate = engine::CreateObject("ScoreManager");
  // Held as a Ref because it turns false once the component is destroyed. A raw pointer would stay
  // non-null and dangle, so the check below could not see the difference.
  engine::Ref<ScoreManager> second = duplicate->AddComponent<ScoreManager>();
  engine->Frame();
  EXPECT_EQ(ScoreManager::Instance, &first);
  EXPECT_FALSE(second) << "the duplicate is gone";
  EXPECT_EQ(engine::FindObjectOfType<ScoreManager>(), &first);
}

// The menu scene: a button helper, counted each time the scene is built.
class ResetTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // Runs on every load of the scene, so menuBuilds is 1 when SetUp ends, and buttons is pointed
    // at the new helper after each reload.
    engine->scenes().Register("MainMenu", [this](engine::Scene&) {
      ++menuBuilds;
      buttons = engine::CreateObject("Buttons")->AddComponent<ButtonHelper>();
    });
    // The run controller and the score manager exist before the menu is loaded and outlive that
    // load. When the run controller is gone after ResetProgress, the reset destroyed it, not the
    // scene change.
    runController = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    manager = &StartScoreManager();
    engine->scenes().LoadSceneNow("MainMenu");
  }

  int menuBuilds = 0;
  engine::Ref<ButtonHelper> buttons;
  engine::Ref<GameManager> runController;
  // A raw pointer will do here, since this object is expected to survive the reset; the two
  // members above are Refs because theirs may be destroyed.
  ScoreManager* manager = nullptr;
};

TEST_F(ResetTest, ResetProgressLeavesExactlyTheFirstStageOwned) {
  // One value of each stored kind, under fixed and built key names, so that a wipe which skipped
  // one kind would leave a key behind.
  StoreKeys::Currency.Set(5000);
  StoreKeys::Xp.Set(400000);
  StoreKeys::BestScore.Set(12.5f);
  StoreKeys::NextLevel.Set("KazeRoad");
  StoreKeys::StageBought.For(LevelName::SunnyCoast).Set(1);
  StoreKeys::CarBodyColor.For("Rocket(Clone)").Set({1.0f, 0.0f, 0.0f, 1.0f});
  manager->AddStar(LevelName::MotorBay);
  // Caches a level above zero from the 400000 points. The later check for level 0 then proves that
  // the cached level was reset too, not just the stored points.
  manager->UpdateCurrentLevel();
  engine->Frame();
  // The six keys set directly above already exceed five, so a count of 1 afterwards can only come
  // from the wipe.
  ASSERT_GT(store->KeyCount(), 5u);
  ASSERT_TRUE(runController);

  buttons->ResetProgress();
  EXPECT_EQ(store->KeyCount(), 1u);
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::MotorBay).Get(), 1);
  EXPECT_FALSE(store->dirty()) << "the reset flushes at once";
  // The store is already wiped when ResetProgress returns, but the scene reload and the end of the
  // run controller are looked at after a frame.
  engine->Frame();
  EXPECT_EQ(menuBuilds, 2) << "the active scene is loaded again";
  EXPECT_FALSE(runController) << "the run controller is destroyed";
  EXPECT_EQ(GameManager::Instance, nullptr);
  EXPECT_EQ(ScoreManager::Instance, manager) << "the progression singleton survives";
  EXPECT_EQ(manager->getCollectedStarCount(), 0) << "no diamonds from before the wipe";
  EXPECT_EQ(manager->currentLevel, 0);
  // Counted again after the reload, since the surviving manager must not write its old stars or
  // level back into the emptied store.
  EXPECT_EQ(store->KeyCount(), 1u);

  // The engine is torn down before the store, then the store is opened afresh, so the last two
  // checks read what was saved rather than what was in memory.
  engine.reset();
  store.reset();
  OpenStore();
  EXPECT_EQ(store->KeyCount(), 1u);
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::MotorBay).Get(), 1);
}

TEST_F(ResetTest, WipeStarsZeroesEveryStage) {
  manager->AddStar(LevelName::NeonDaze);
  manager->AddStar(LevelName::MistyHills);
  buttons->WipeStars();
  EXPECT_EQ(manager->getCollectedStarCount(), 0);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::NeonDaze).Get(), 0);
  // Wiping stars keeps the key and stores 0 in it, unlike ResetProgress, which removes the keys.
  EXPECT_TRUE(StoreKeys::StageStars.For(LevelName::MistyHills).Has());
}

}  // namespace
