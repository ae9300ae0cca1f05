// The interstitial cadence of restarts and the daily reward's video, through the running game.
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/app/AdvertCard.h"
#include "game/app/GeneralManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/garage/RewardLotto.h"
#include "game/progression/StoreKeys.h"
#include "game/services/MainosManager.h"
#include "game/services/ServicesSession.h"

namespace {

using engine::AdvertKind;

class AdvertsTest : public ServicesSessionTest {
 protected:
  void StartMotorBay() {
    StoreKeys::StageBought.For(LevelName::MotorBay).Set(1);
    // StartStage answers with an empty text on success. A failed ASSERT leaves this helper only,
    // and the calling test carries on.
    ASSERT_EQ(session().StartStage("MotorBay"), "");
    RunGameSeconds(4.5f);  // the countdown ends and the run starts: an interstitial loads
  }
  // A restart from the play scene, then the new run under way.
  void Restart() {
    Strada_GamePlayHandler::Instance()->RestartGame();
    RunGameSeconds(4.5f);
  }
  size_t Shown(AdvertKind kind) const {
    // Counts over everything shown since the session opened, so callers compare running totals.
    // The cast is needed because adverts() is not const; nothing is changed through it.
    size_t n = 0;
    for (const auto& shown : const_cast<AdvertsTest*>(this)->adverts().shown()) n += shown.kind == kind;
    return n;
  }
};

TEST_F(AdvertsTest, AnInterstitialComesEverySecondRestart) {
  Open();
  StartMotorBay();
  std::vector<size_t> shownAfter;
  for (int restart = 1; restart <= 4; ++restart) {
    Restart();
    shownAfter.push_back(Shown(AdvertKind::Interstitial));
  }
  // Every second restart reaches the limit, shows an advert and starts the count over, so the
  // totals after restarts 1 to 4 are 0, 1, 1 and 2. The first start of the stage is not counted.
  EXPECT_EQ(shownAfter, (std::vector<size_t>{0, 1, 1, 2}));
  EXPECT_EQ(engine().scenes().activeSceneName(), "MotorBay");
  EXPECT_EQ(GeneralManager::Instance->lastLoadedLevel, "MotorBay");
}

TEST_F(AdvertsTest, AWatchedRewardedVideoCountsAsTheInterstitialAndMarksTheRewardWatched) {
  Open();
  StartMotorBay();
  Restart();  // 1
  MainosManager& ads = *MainosManager::Instance;
  // A rewarded video has to be requested before it can be shown, and the frames in between let the
  // load finish.
  ads.RequestRewardedAd();
  RunFrames(2);
  ASSERT_TRUE(ads.isRewardedAdLoaded());
  ads.ShowRewardedAd();
  RunFrames(2);
  EXPECT_EQ(StoreKeys::WatchedVideo.Get(), 1);
  // The video put the count back from 1 to 0. Without that the next restart would be the second
  // and show an interstitial; now it takes two more.
  EXPECT_EQ(ads.printCount(), "0/2");
  EXPECT_FALSE(ads.isBusy());
  Restart();  // 2: counts 1 again
  EXPECT_EQ(Shown(AdvertKind::Interstitial), 0u);
  Restart();  // 3
  EXPECT_EQ(Shown(AdvertKind::Interstitial), 1u);
}

TEST_F(AdvertsTest, AnInterstitialThatNeverLoadsNeverShowsAndTheStageSimplyReloads) {
  Open();
  // Set before the run starts, because that is when the interstitial is loaded.
  MainosManager::myInterstitialID = "a-unit-nobody-serves";
  StartMotorBay();
  for (int restart = 0; restart < 3; ++restart) Restart();
  EXPECT_EQ(Shown(AdvertKind::Interstitial), 0u);
  EXPECT_EQ(engine().scenes().activeSceneName(), "MotorBay");
  // The count is put back when an advert is shown. None ever is here, so it passes 2 and goes on.
  EXPECT_GE(MainosManager::Instance->mainosCounter, 3) << "the counter keeps growing";
  EXPECT_TRUE(Strada_GamePlayHandler::Instance()->gameStarted) << "still playable";
}

TEST_F(AdvertsTest, TheCardKeepsAnInterstitialUpForItsTime) {
  Open({}, true);
  StartMotorBay();
  Restart();
  // Called directly instead of through Restart, which would run another 4.5 game seconds before
  // the card could be looked at.
  Strada_GamePlayHandler::Instance()->RestartGame();  // the break
  RunFrames(2);
  AdvertCard* card = engine::FindObjectOfType<AdvertCard>(true);
  ASSERT_TRUE(card && card->showing());
  EXPECT_TRUE(MainosManager::Instance->isBusy());
  // Closing too early is ignored, and the request is not remembered: the card is still up after
  // the wait until Close is called again.
  card->Close();
  EXPECT_TRUE(card->showing()) << "not before its seconds";
  // Waits in real seconds, just over the time the card insists on. The manager counts as busy for
  // as long as the card is up.
  engine().RunRealSeconds(3.1f);
  card->Close();
  RunFrames(2);
  EXPECT_FALSE(card->showing());
  EXPECT_FALSE(MainosManager::Instance->isBusy());
  ASSERT_EQ(Shown(AdvertKind::Interstitial), 1u);
}

class DailyRewardTest : public ServicesSessionTest {
 protected:
  // The result belongs to the scene just loaded. After any further load it is stale, so the tests
  // take a new pointer each time they come back to this screen.
  RewardLotto& OpenRewardScreen() {
    // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(engine().scenes().LoadSceneNow("dailyReward"));
    RunFrames(3);  // the video loads
    return *engine::FindObjectOfType<RewardLotto>();
  }
  AdvertCard& Card() { return *engine::FindObjectOfType<AdvertCard>(true); }
  // The video plays over the advert break scene, which brings the reward screen back once
  // the advert has closed.
  RewardLotto& BackFromTheBreak() {
    // Ten seconds of unscaled time at most, so a break that never ends fails the scene check below
    // instead of hanging the run.
    const double giveUp = engine().clock().unscaledTimeAsDouble() + 10.0;
    while (engine().scenes().activeSceneName() != "dailyReward" && engine().clock().unscaledTimeAsDouble() < giveUp) {
      engine().Frame();
    }
    EXPECT_EQ(engine().scenes().activeSceneName(), "dailyReward");
    RunFrames(3);
    return *engine::FindObjectOfType<RewardLotto>();
  }
};

TEST_F(DailyRewardTest, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysOnce) {
  Open({}, true);
  ASSERT_TRUE(GeneralManager::Instance->isRewardAvailable()) << "a fresh install has one";
  RewardLotto* lotto = &OpenRewardScreen();
  EXPECT_EQ(lotto->title->text, "DAILY REWARD VIDEO");
  EXPECT_EQ(lotto->subtitle->text, "GET 5000 COINS");

  lotto->WatchVideo();
  RunFrames(2);
  ASSERT_TRUE(Card().showing());
  // One second is too short to count as watched. The card does close this time, unlike an
  // interstitial, but without payment and without using up the day's reward.
  engine().RunRealSeconds(1.0f);
  Card().Close();  // early
  lotto = &BackFromTheBreak();
  EXPECT_EQ(StoreKeys::Currency.Get(), 0);
  EXPECT_EQ(StoreKeys::WatchedVideo.Get(), 0);
  EXPECT_EQ(lotto->title->text, "DAILY REWARD VIDEO") << "the offer again";
  EXPECT_TRUE(GeneralManager::Instance->isRewardAvailable());

  RunFrames(2);
  lotto->WatchVideo();
  RunFrames(2);
  ASSERT_TRUE(Card().showing());
  // Long enough for the video to count as watched to its end; the coins are there once the reward
  // screen is back.
  engine().RunRealSeconds(5.1f);
  Card().Close();
  lotto = &BackFromTheBreak();
  EXPECT_EQ(StoreKeys::Currency.Get(), RewardLotto::kCoins);
  EXPECT_EQ(lotto->title->text, "5000 COINS");
  EXPECT_FALSE(GeneralManager::Instance->isRewardAvailable());

  // A stale watched flag on a day already paid earns nothing more.
  StoreKeys::WatchedVideo.Set(1);
  lotto = &OpenRewardScreen();
  EXPECT_EQ(StoreKeys::Currency.Get(), RewardLotto::kCoins);
  // Opening the screen uses up the watched flag even when there is nothing to pay, so it cannot
  // earn the next day's reward.
  EXPECT_EQ(StoreKeys::WatchedVideo.Get(), 0);
  Close();
  Open();
  EXPECT_EQ(StoreKeys::Currency.Get(), RewardLotto::kCoins) << "kept across a restart";
  EXPECT_FALSE(GeneralManager::Instance->isRewardAvailable()) << "still granted today after a restart";
}

TEST_F(DailyRewardTest, TheRewardIsOfferedOncePerCalendarDayAcrossMidnightAndAClockSetBack) {
  Open();
  GeneralManager& general = *GeneralManager::Instance;
  struct Step {
    CalendarDate today;
    bool grant;
    bool available;  // before the grant
  };
  // The rows build on each other, and a row without a grant leaves the last stamp in place: 1
  // January is available but unclaimed, so 9 February is still compared with 31 December. The day
  // number alone cannot decide this. Day 1 after day 366 of a leap year counts as later, while day
  // 39 after day 40 does not.
  const Step days[] = {
      {{2024, 12, 31}, true, true},
      {{2024, 12, 31}, false, false},  // later the same day
      {{2025, 1, 1}, false, true},     // past midnight into a new year
      {{2025, 2, 9}, true, true},      // day 40
      {{2025, 2, 9}, false, false},
      {{2025, 2, 8}, false, false},    // the clock set back a day
      {{2025, 2, 10}, false, true},    // day 41
  };
  for (const Step& step : days) {
    EXPECT_EQ(general.isRewardAvailable(step.today), step.available)
        << step.today.year << "-" << step.today.month << "-" << step.today.day;
    if (step.grant) general.StampReward(step.today);
  }
  // The day of the last stamp, 9 February: 31 + 9 = 40. The row for day 41 was available but not
  // granted, so it left no trace.
  EXPECT_EQ(StoreKeys::DayOfYear.Get(), 40);
  const int day = general.dayCountDebug;
  general.ResetRewardTimer();
  // The reset reopens a day that was already stamped, and moves the debug day count on by one.
  EXPECT_TRUE(general.isRewardAvailable({2025, 2, 9}));
  EXPECT_EQ(general.dayCountDebug, day + 1);
}

}  // namespace
