/*
 * Drives the debug cheat in a live stage and checks its effects on the stored points and coins,
 * the level labels, the coin bump and the banner. The cheat takes one amount and lifts both
 * balances to it, never lowering them, and it announces itself only if something was raised and no
 * other notice is showing. Tests prepare the balances through StoreKeys, call Cheat and read the
 * widgets that SetUp added to the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/app/GeneralManager.h"
#include "game/app/MoneyBump.h"
#include "game/garage/ButtonHelper.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/progression/XpDebug.h"
#include "game/progression/XpUi.h"
#include "game/support/PlaySession.h"

namespace {

// The debug cheat in the real session, with the level bar, the XP label and the coin bump a
// menu would hold.
class CheatTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    StartStage();
    general = GeneralManager::Instance;
    ASSERT_NE(general, nullptr);
    engine::GameObject* menu = engine::CreateObject("Menu");
    bar = menu->AddComponent<XpUi>();
    label = menu->AddComponent<XpDebug>();
    coins = engine::CreateObject("Coins")->AddComponent<MoneyBump>();
    RunFrames(1);
  }
  // The title text alone does not prove that a notice is showing, so the queue has to be busy as
  // well.
  bool announced() const { return general->isQueueBusy() && general->bannerTitle->text == "CHEAT ENABLED"; }

  GeneralManager* general = nullptr;
  XpUi* bar = nullptr;
  XpDebug* label = nullptr;
  MoneyBump* coins = nullptr;
};

TEST_F(CheatTest, TheButtonRaisesPointsAndCoinsAndAnnouncesIt) {
  // Called with no amount, the button raises both balances to 500000.
  engine::CreateObject("Buttons")->AddComponent<ButtonHelper>()->Cheat();
  EXPECT_EQ(StoreKeys::Xp.Get(), 500000);
  EXPECT_EQ(StoreKeys::Currency.Get(), 500000);
  EXPECT_TRUE(announced());
  EXPECT_EQ(general->bannerUnlockName->text, "XP + MONEY");
  EXPECT_EQ(label->text, "XP 500000");
  EXPECT_EQ(bar->text, "LVL " + std::to_string(ScoreManager::Instance->getCurrentLevel()));
  // The bump is a short animation, so the scale is read while it is under way.
  RunRealSeconds(0.15f);
  EXPECT_GT(coins->transform().localScale().x, 1.0f) << "the coin balance bumps";
}

TEST_F(CheatTest, ThreeMillionPointsIsLevel49) {
  general->Cheat(3000000);
  EXPECT_EQ(StoreKeys::Xp.Get(), 3000000);
  EXPECT_EQ(ScoreManager::Instance->getCurrentLevel(), 49);
  EXPECT_EQ(bar->text, "LVL 49");
}

TEST_F(CheatTest, OnlyWhatIsBelowIsRaisedAndEitherAnnounces) {
  // Points lie above the cheat's 500000 and coins below, so just one of the two may change, and
  // that one change is enough for the announcement.
  StoreKeys::Xp.Set(600000);
  StoreKeys::Currency.Set(100);
  general->Cheat(500000);
  EXPECT_EQ(StoreKeys::Xp.Get(), 600000);
  EXPECT_EQ(StoreKeys::Currency.Get(), 500000);
  EXPECT_TRUE(announced());
}

TEST_F(CheatTest, NothingBelowChangesNothingAndSaysNothing) {
  StoreKeys::Xp.Set(600000);
  StoreKeys::Currency.Set(700000);
  general->Cheat(500000);
  EXPECT_EQ(StoreKeys::Xp.Get(), 600000);
  EXPECT_EQ(StoreKeys::Currency.Get(), 700000);
  EXPECT_FALSE(general->isQueueBusy());
  // A scale of exactly 1 means that no coin bump was started.
  EXPECT_EQ(coins->transform().localScale().x, 1.0f);
}

TEST_F(CheatTest, ABusyQueueSilencesTheAnnouncementButNotTheCheat) {
  // This notice goes straight on screen, so the queue is busy while its waiting list is empty. An
  // announcement made now would show up in that list.
  general->BanneriJono(BannerData("NICE!", "", general->scoreIcon, false));
  general->Cheat(500000);
  EXPECT_EQ(StoreKeys::Xp.Get(), 500000);
  EXPECT_EQ(StoreKeys::Currency.Get(), 500000);
  EXPECT_TRUE(general->bannerJono.empty()) << "nothing queued behind the notice on screen";
}

TEST_F(CheatTest, TheMainMenuDoesNotStopTheAnnouncement) {
  engine().scenes().Register("MainMenu", [](engine::Scene&) {});
  // Plain queued notices are dropped in this scene, so the announcement has to get past that rule.
  engine().scenes().LoadSceneNow("MainMenu");
  general->Cheat(500000);
  EXPECT_TRUE(announced());
}

}  // namespace
