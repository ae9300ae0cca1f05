/*
 * Checks the stage catalogue and the score manager's rules built on it: loading and validation,
 * buying, level locks, diamonds, multipliers and lookups. The loading tests write spoilt
 * catalogues into temporary directories and read the error that names the bad field. The others
 * start a manager from the shipped catalogue, then set coins, experience or catalogue entries
 * directly and compare its answers with the stored keys. Ownership and coins are read from the
 * store at each call, whereas diamonds are held in the catalogue entries and copied to the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "ProgressionFixture.h"
#include "game/progression/StageCatalogue.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPManager.h"

namespace {

using StageTest = ProgressionTest;

TEST_F(StageTest, TheShippedCatalogueIsAFairProgression) {
  const std::vector<ScoreManager::LevelData> stages = StageCatalogue::Load(engine->resources());
  // Fatal, because the loop below indexes one entry for each stage.
  ASSERT_EQ(stages.size(), static_cast<size_t>(kLevelCount));
  for (int i = 0; i < kLevelCount; ++i) {
    const ScoreManager::LevelData& stage = stages[static_cast<size_t>(i)];
    SCOPED_TRACE(LevelNameText(stage.levelName));
    // Position and enumeration value must agree, since tests here reach an entry by using the
    // stage's value as an index.
    EXPECT_EQ(stage.levelName, static_cast<LevelName>(i));
    EXPECT_EQ(stage.goalLinePos >= 1, StageCatalogue::IsRaceStage(stage.levelName));
    EXPECT_GE(stage.scoreMultiplier, 1.0f);
    EXPECT_LE(stage.scoreMultiplier, 2.0f);
    EXPECT_GT(stage.trafficSpeed, 0);
    if (i == 0) {
      EXPECT_LE(stage.price, 0) << "the first stage is free";
      EXPECT_LE(stage.lvlLock, 0);
      // The first stage has no predecessor to be compared with.
      continue;
    }
    const ScoreManager::LevelData& before = stages[static_cast<size_t>(i - 1)];
    // Price and level lock must rise with every stage, while neighbouring stages may share a
    // multiplier.
    EXPECT_GT(stage.price, before.price);
    EXPECT_GT(stage.lvlLock, before.lvlLock);
    EXPECT_GE(stage.scoreMultiplier, before.scoreMultiplier);
  }
  EXPECT_TRUE(StageCatalogue::IsRaceStage(LevelName::ChopperChase));
  EXPECT_TRUE(StageCatalogue::IsRaceStage(LevelName::DuskAndDawn));
}

TEST(StageCatalogueAsset, AMalformedCatalogueNamesFileAndField) {
  // One complete entry, so that the first case fails for the number of stages and for nothing
  // else.
  const std::string good = R"({"levelName": "MotorBay", "lvlLock": 0, "price": 0, "scoreMultiplier": 1.0,
                              "trafficSpeed": 28, "twoWayTraffic": false, "goalLinePos": -1})";
  struct Case {
    const char* what;
    std::string json;
    const char* field;
  };
  // The first and last cases both hold a single stage, yet the last is reported by its name field:
  // entries are read before their number is checked.
  const Case cases[] = {
      {"too few stages", R"({"stages": [)" + good + "]}", "'stages'"},
      {"not JSON", "{stages", "not valid JSON"},
      {"an unknown stage", R"({"stages": [{"levelName": "Moon"}]})", "'stages[0].levelName'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Strada_Assets");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(assets.path() / "Strada_Assets" / "Strada_Stages.json") << c.json;
    engine::Resources resources(assets.path());
    try {
      StageCatalogue::Load(resources);
      ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("Strada_Stages.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

TEST(StageCatalogueAsset, OrderAndGoalLinesAreChecked) {
  engine::Resources shipped(engine::Resources::DefaultAssetDir());
  // Starts from the shipped file, so each case differs from a valid catalogue by one change.
  const nlohmann::json original = shipped.Load(StageCatalogue::kResourcePath).json();
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(nlohmann::json& stages);
    const char* field;
  };
  const Case cases[] = {
      {"two stages swapped", [](nlohmann::json& s) { std::swap(s[2], s[3]); }, "'stages[2].levelName'"},
      {"a race stage without goal line", [](nlohmann::json& s) { s[7]["goalLinePos"] = -1; },
       "'stages[7].goalLinePos'"},
      {"a score stage with a goal line", [](nlohmann::json& s) { s[4]["goalLinePos"] = 2000; },
       "'stages[4].goalLinePos'"},
      {"a missing price", [](nlohmann::json& s) { s[5].erase("price"); }, "'stages[5].price'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json spoilt = original;
    c.spoil(spoilt["stages"]);
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Strada_Assets");
    std::ofstream(assets.path() / "Strada_Assets" / "Strada_Stages.json") << spoilt.dump();
    engine::Resources resources(assets.path());
    try {
      StageCatalogue::Load(resources);
      ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
}

TEST_F(StageTest, BuyingAStageAgainstTheCoinBank) {
  struct Case {
    int coins;
    bool bought;
    int coinsAfter;
  };
  ScoreManager& manager = StartScoreManager();
  const int price = manager.getLevelPrice(LevelName::TsukiHighway);
  ASSERT_GT(price, 0);
  // One coin short buys nothing and costs nothing, the exact price leaves 0, and 750 more leaves
  // 750.
  const Case cases[] = {{price - 1, false, price - 1}, {price, true, 0}, {price + 750, true, 750}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Removes the ownership a previous case may have left, since an owned stage would not be
    // charged again.
    StoreKeys::StageBought.For(LevelName::TsukiHighway).Delete();
    StoreKeys::Currency.Set(c.coins);
    manager.BuyLevel(LevelName::TsukiHighway);
    EXPECT_EQ(StoreKeys::StageBought.For(LevelName::TsukiHighway).Get() > 0, c.bought);
    EXPECT_EQ(StoreKeys::Currency.Get(), c.coinsAfter);
  }
  StoreKeys::StageBought.For(LevelName::TsukiHighway).Set(1);
  // Enough for two purchases, so a second charge would show in the balance.
  StoreKeys::Currency.Set(price * 2);
  manager.BuyLevel(LevelName::TsukiHighway);
  EXPECT_EQ(StoreKeys::Currency.Get(), price * 2) << "an owned stage is not paid for twice";
}

TEST_F(StageTest, LevelLocksAndOwnership) {
  ScoreManager& manager = StartScoreManager();
  ASSERT_EQ(manager.getLvlLock(LevelName::KazeRoad), 10);
  // One point below the threshold of level 10 is still level 9, which puts the two checks on
  // either side of the lock.
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(10)) - 1);
  EXPECT_TRUE(manager.isStageLocked(LevelName::KazeRoad)) << "level 9";
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(10)));
  EXPECT_FALSE(manager.isStageLocked(LevelName::KazeRoad)) << "level 10";

  StoreKeys::Currency.Set(manager.getLevelPrice(LevelName::KazeRoad));
  manager.BuyLevel(LevelName::KazeRoad);
  // Level 0 is far below the lock of 10, so only the ownership can keep the stage open.
  StoreKeys::Xp.Set(0);
  EXPECT_FALSE(manager.isStageLocked(LevelName::KazeRoad)) << "an owned stage is never locked again";

  EXPECT_FALSE(manager.isStageLocked(LevelName::MotorBay));
  StoreKeys::StageBought.For(LevelName::SunnyCoast).Set(2);
  EXPECT_FALSE(manager.isStageLocked(LevelName::SunnyCoast)) << "any value above 0 owns";
  // Plenty of coins, so an unchanged balance shows that ownership stopped the purchase. The stored
  // 2 must not be reset to 1 either.
  StoreKeys::Currency.Set(100000);
  manager.BuyLevel(LevelName::SunnyCoast);
  EXPECT_EQ(StoreKeys::Currency.Get(), 100000);
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).Get(), 2);

  // Experience is still 0 here, so the stage is open only because its lock is 0. Its price plays
  // no part in the lock.
  manager.levelData[static_cast<size_t>(LevelName::NeonDaze)].lvlLock = 0;
  manager.levelData[static_cast<size_t>(LevelName::NeonDaze)].price = 500;
  EXPECT_FALSE(manager.isStageLocked(LevelName::NeonDaze)) << "no level lock: buyable at level 0";
}

TEST_F(StageTest, TheFourHighwaysCompleteInAnyOrder) {
  ScoreManager& manager = StartScoreManager();
  // Without a signed-in user the report ends in an error line on stderr, and that line is used as
  // proof that the report was attempted.
  engine::CreateObject("GPManager")->AddComponent<GPManager>();
  // Listed in enumeration order: stepping through permutations covers all 24 only when it starts
  // from the smallest.
  std::array<LevelName, 4> order = {LevelName::SunnyCoast, LevelName::TsukiHighway, LevelName::AsaDistrict,
                                    LevelName::SuzumeForest};
  int orders = 0;
  do {
    SCOPED_TRACE(testing::Message() << "order " << orders);
    for (LevelName stage : order) StoreKeys::StageBought.For(stage).Delete();
    // Refilled for each order, so that no purchase fails for lack of coins.
    StoreKeys::Currency.Set(1000000);
    for (size_t i = 0; i < order.size(); ++i) {
      // Captured around each purchase separately, so the report can be tied to the fourth one and
      // not merely to the whole order.
      testing::internal::CaptureStderr();
      manager.BuyLevel(order[i]);
      const std::string log = testing::internal::GetCapturedStderr();
      const bool reported = log.find("ERROR: user not authenticated") != std::string::npos;
      EXPECT_EQ(reported, i == 3) << "reported after buying " << i + 1;
      EXPECT_EQ(manager.FirstFiveLevelsBought(), i == 3);
    }
    ++orders;
  } while (std::next_permutation(order.begin(), order.end(),
                                 [](LevelName a, LevelName b) { return static_cast<int>(a) < static_cast<int>(b); }));
  EXPECT_EQ(orders, 24);

  // The four highways of the last order are still owned, so the answer must not depend on the
  // removed Motor Bay.
  StoreKeys::StageBought.For(LevelName::MotorBay).Delete();
  EXPECT_TRUE(manager.FirstFiveLevelsBought()) << "the first stage is not one of the four";
}

TEST_F(StageTest, DiamondsStopAtFive) {
  ScoreManager& manager = StartScoreManager();
  // Set in memory only. The next diamond makes 5 and stores it, and the one after that changes
  // neither copy.
  manager.levelData[static_cast<size_t>(LevelName::AsaDistrict)].stars = 4;
  manager.AddStar(LevelName::AsaDistrict);
  EXPECT_EQ(manager.getLevelStars(LevelName::AsaDistrict), 5);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::AsaDistrict).Get(), 5);
  manager.AddStar(LevelName::AsaDistrict);
  EXPECT_EQ(manager.getLevelStars(LevelName::AsaDistrict), 5);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::AsaDistrict).Get(), 5);

  // Twelve stages with five diamonds each make 60.
  EXPECT_EQ(manager.getTotalStarCount(), 60);
  EXPECT_EQ(manager.getCollectedStarCount(), 5);
  // Puts the memory below the store, so a plain overwrite on saving would lose four diamonds.
  manager.levelData[static_cast<size_t>(LevelName::AsaDistrict)].stars = 1;
  manager.Save();
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::AsaDistrict).Get(), 5) << "saving never lowers a stored count";

  manager.AllStars();
  EXPECT_EQ(manager.getCollectedStarCount(), 60);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::MotorBay).Get(), 0) << "debug diamonds are not stored";
}

TEST_F(StageTest, SelectedMultiplierIsClampedForTheResults) {
  ScoreManager& manager = StartScoreManager();
  ScoreManager::LevelData& stage = manager.levelData[static_cast<size_t>(LevelName::NeonDaze)];
  // Pairs of the catalogue's value and the one used for results, which is held between 1 and 2.
  const std::pair<float, float> table[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.5f, 1.5f}, {2.0f, 2.0f}, {3.0f, 2.0f}};
  for (const auto& [raw, used] : table) {
    stage.scoreMultiplier = raw;
    manager.SelectLevel(LevelName::NeonDaze);
    EXPECT_EQ(manager.getMultiplier(), used) << raw;
    EXPECT_EQ(manager.getLvlMultiplier(static_cast<int>(LevelName::NeonDaze)), raw) << "the raw value stays visible";
  }
  // Removes the last entry, Misty Hills. Selecting it finds nothing, so the multiplier keeps the 2
  // left by the last row of the table.
  manager.levelData.pop_back();
  manager.SelectLevel(LevelName::MistyHills);
  EXPECT_EQ(manager.getMultiplier(), 2.0f) << "a stage missing from the catalogue leaves the multiplier";
}

TEST_F(StageTest, LookupsOutsideTheCatalogueGiveDefaults) {
  ScoreManager& manager = StartScoreManager();
  EXPECT_EQ(manager.getGoalLinePos(LevelName::ChopperChase), 3000);
  EXPECT_EQ(manager.getLvlName(2), "TsukiHighway");
  EXPECT_TRUE(manager.isTwoWay(2));

  // Later entries move down one place, so position 8 now holds another stage. Getting the defaults
  // for the missing one shows that stages are found by name and not by position.
  manager.levelData.erase(manager.levelData.begin() + static_cast<long>(LevelName::DuskAndDawn));
  const auto missing = LevelName::DuskAndDawn;
  const auto invalid = static_cast<LevelName>(40);
  for (LevelName stage : {missing, invalid}) {
    EXPECT_EQ(manager.getGoalLinePos(stage), -1);
    EXPECT_EQ(manager.getLevelPrice(stage), 0);
    EXPECT_EQ(manager.getLvlLock(stage), 0);
    EXPECT_EQ(manager.getLevelStars(stage), 0);
    EXPECT_FALSE(manager.isStageLocked(stage));
    // Has no result to check: the call must simply do nothing for a stage that is not there.
    manager.AddStar(stage);
  }
  // Eleven entries remain after the removal, so 11 is the first index past the end and -1 the
  // first before the start.
  for (int index : {-1, 11, 12, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(manager.getLvlName(index), "N/A");
    EXPECT_EQ(manager.getLvlRealName(index), LevelName::MotorBay);
    EXPECT_EQ(manager.getLvlMultiplier(index), 1.0f);
    EXPECT_EQ(manager.getLvlIcon(index), "");
    EXPECT_FALSE(manager.isTwoWay(index));
    EXPECT_EQ(manager.getLevelTrafficSpeed(index), 28);
  }
  StoreKeys::Currency.Set(300);
  // Counted after the coins are set, so that their key is already included and only a key added by
  // the purchase could change the number.
  const size_t keys = store->KeyCount();
  manager.BuyLevel(invalid);
  EXPECT_EQ(StoreKeys::Currency.Get(), 300);
  EXPECT_EQ(store->KeyCount(), keys) << "nothing is stored for a stage outside the enumeration";
}

}  // namespace
