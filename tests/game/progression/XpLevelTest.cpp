/*
 * Covers the experience curve, the level worked out from the stored points and the labels that
 * show them. StoreKeys::Xp holds the points; getCurrentLevel derives a level from them when asked,
 * while currentLevel is a copy that stays as it was until UpdateCurrentLevel runs. Tests that
 * write the key directly therefore refresh the manager or the label themselves, whereas AddXp
 * updates the level bar on its own.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "game/progression/StoreKeys.h"
#include "game/progression/XpDebug.h"
#include "game/progression/XpUi.h"

namespace {

using XpLevelTest = ProgressionTest;

TEST(XpCurve, NeededPointsPerLevel) {
  // Totals from zero, not the cost of one level: level 2 is reached at 10200 points overall. The
  // exact comparison works because whole numbers of this size, below 2^24, fit a float without
  // rounding.
  const std::pair<int, float> table[] = {
      {0, 0.0f},       {1, 3000.0f},    {2, 10200.0f},    {3, 20870.0f},    {5, 51450.0f},
      {10, 174940.0f}, {20, 594910.0f}, {50, 3000050.0f}, {98, 9844380.0f}, {99, 10022450.0f},
  };
  for (const auto& [level, needed] : table) EXPECT_EQ(ScoreManager::neededXp(level), needed) << "level " << level;
}

TEST_F(XpLevelTest, LevelFromStoredPoints) {
  ScoreManager& manager = StartScoreManager();
  // Most rows sit on a threshold or one point below it, such as 10199 for level 1 and 10200 for
  // level 2. Level 98 is the top: 10022450 is the figure for level 99 and still gives 98.
  const std::pair<int, int> table[] = {
      {0, 0},
      {2999, 0},
      {3000, 1},
      {10199, 1},
      {10200, 2},
      {100000, 7},
      {350000, 14},
      {3000000, 49},
      {3000050, 50},
      {9844379, 97},
      {9844380, 98},
      {10022450, 98},
      {std::numeric_limits<int>::max(), 98},
  };
  for (const auto& [points, level] : table) {
    StoreKeys::Xp.Set(points);
    EXPECT_EQ(manager.getCurrentLevel(), level) << points << " points";
    manager.UpdateCurrentLevel();
    EXPECT_EQ(manager.currentLevel, level) << points << " points";
  }
}

TEST_F(XpLevelTest, ANegativeTotalIsLevelZeroAndLeavesTheCachedLevel) {
  ScoreManager& manager = StartScoreManager();
  StoreKeys::Xp.Set(20870);
  manager.UpdateCurrentLevel();
  StoreKeys::Xp.Set(-5);
  EXPECT_EQ(manager.getCurrentLevel(), 0);
  manager.UpdateCurrentLevel();
  // The 20870 points stored first are the threshold of level 3. The update with -5 does not touch
  // the cached level, so it differs from getCurrentLevel until a valid total is stored.
  EXPECT_EQ(manager.currentLevel, 3);
}

TEST_F(XpLevelTest, AddXpRefreshesTheLevelBar) {
  ScoreManager& manager = StartScoreManager();
  XpUi* bar = engine::CreateObject("XpBar")->AddComponent<XpUi>();
  engine->Frame();
  EXPECT_EQ(bar->text, "LVL 0");
  EXPECT_EQ(bar->slider, 0.0f);

  manager.AddXp(1500);
  EXPECT_EQ(StoreKeys::Xp.Get(), 1500);
  EXPECT_EQ(bar->text, "LVL 0");
  // The slider is the share of the current level already covered: (1500 - 0) / (3000 - 0) = 0.5.
  EXPECT_FLOAT_EQ(bar->slider, 0.5f);

  // Written past AddXp to set a starting total; the 250000 added below then makes 350000, which is
  // level 14.
  StoreKeys::Xp.Set(100000);
  manager.UpdateCurrentLevel();
  EXPECT_EQ(manager.currentLevel, 7);
  manager.AddXp(250000);
  EXPECT_EQ(bar->text, "LVL 14");
  manager.UpdateCurrentLevel();
  EXPECT_EQ(manager.currentLevel, 14);
  const float expected =
      (350000.0f - ScoreManager::neededXp(14)) / (ScoreManager::neededXp(15) - ScoreManager::neededXp(14));
  EXPECT_FLOAT_EQ(bar->slider, expected);

  bar->DidLevelUp();
  EXPECT_EQ(bar->textColor, XpUi::kLevelUpGold);
  EXPECT_EQ(bar->fillColor, XpUi::kLevelUpGold);
}

TEST_F(XpLevelTest, TheBarKeepsGrowingPastTheTopLevel) {
  StartScoreManager();
  XpUi* bar = engine::CreateObject("XpBar")->AddComponent<XpUi>();
  // The step from 98 to 99 is 10022450 - 9844380 = 178070 points. Two such steps past level 98 put
  // the slider at 2, so it is not clamped to 1, while the text stays at the top level.
  const float span = ScoreManager::neededXp(99) - ScoreManager::neededXp(98);
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(98) + 2.0f * span));
  bar->UpdateData();
  EXPECT_EQ(bar->text, "LVL 98");
  EXPECT_FLOAT_EQ(bar->slider, 2.0f);
}

TEST_F(XpLevelTest, TheBarWaitsForTheProgressionSingleton) {
  // No score manager is started in this test, so the bar has nothing to read from and must leave
  // its text alone.
  XpUi* bar = engine::CreateObject("XpBar")->AddComponent<XpUi>();
  bar->text = "untouched";
  engine->Frame();
  EXPECT_EQ(bar->text, "untouched");
}

TEST_F(XpLevelTest, TheDebugLabelShowsRawPointsWhileEnabled) {
  StoreKeys::Xp.Set(4321);
  engine::GameObject* object = engine::CreateObject("XpDebug");
  XpDebug* label = object->AddComponent<XpDebug>();
  // The label is already filled when AddComponent returns; no frame has run yet.
  EXPECT_EQ(label->text, "XP 4321");
  EXPECT_TRUE(label->labelEnabled);
  StoreKeys::Xp.Set(5000);
  label->ManualUpdate();
  EXPECT_EQ(label->text, "XP 5000");
  object->SetActive(false);
  EXPECT_FALSE(label->labelEnabled);
}

TEST_F(XpLevelTest, AddXpStopsAtTheTopOfTheIntegerRange) {
  ScoreManager& manager = StartScoreManager();
  // Ten points below the limit, so adding 1000 in plain int arithmetic would overflow. The total
  // is held at the maximum instead.
  StoreKeys::Xp.Set(std::numeric_limits<int>::max() - 10);
  manager.AddXp(1000);
  EXPECT_EQ(StoreKeys::Xp.Get(), std::numeric_limits<int>::max());
  EXPECT_EQ(manager.getCurrentLevel(), 98);
}

TEST_F(XpLevelTest, RunHooksCountFinishedRunsAndRefreshTheLevel) {
  ScoreManager& manager = StartScoreManager();
  StoreKeys::Xp.Set(10200);
  manager.GameStart();
  EXPECT_EQ(manager.currentLevel, 2);
  manager.GameUpdate();
  manager.GameOver();
  manager.GameOver();
  // Each GameOver call adds one, with no check that a run was started in between; GameStart and
  // GameUpdate add nothing.
  EXPECT_EQ(StoreKeys::TotalPlayCount.Get(), 2);
}

}  // namespace
