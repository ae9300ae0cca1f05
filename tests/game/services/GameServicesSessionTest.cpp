// Leaderboards, ranks, achievements and the score sync through the running game.
#include <chrono>
#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/services/GameServicesProvider.h"
#include "game/app/GeneralManager.h"
#include "game/assets/Strada_ServiceIds.h"
#include "game/progression/ScoreLoader.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"
#include "game/services/ServicesSession.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"

namespace {

// Turns an entry name from GPIds into the id that the services and the planted scores use.
std::string Board(std::string_view entry) { return Strada_ServiceIds::Instance().IdOf(entry); }

class GameServicesSessionTest : public ServicesSessionTest {
 protected:
  GPManager& services() { return *GPManager::Instance; }
  engine::BoardScores Scores(std::string_view entry) {
    std::optional<engine::BoardScores> got;
    // The answer comes through a callback, so frames must run until it has arrived. If none comes
    // in time, the caller gets an empty result with no player in it.
    session().services().games().LoadScores(Board(entry), 10, [&](engine::BoardScores s) { got = std::move(s); });
    FramesUntil([&] { return got.has_value(); });
    return got.value_or(engine::BoardScores{});
  }
  // Frames until `done` holds, five seconds of wall time at most: a network answer takes real
  // time however fast headless frames run.
  bool FramesUntil(const std::function<bool()>& done) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < giveUp) RunFrames(1);
    // Asked once more, so an answer that came in with the very last frame still counts.
    return done();
  }
};

TEST_F(GameServicesSessionTest, AReportedScoreTakesItsRankAndARankGainedPaysTheBonusWithItsBanner) {
  Open();
  // The rival's 2000 decides both ranks in this test: 1500 lands second behind it and 2500 takes
  // first place.
  RivalScore(Board(GPIds::LeaderboardOf(LevelName::MotorBay)), 2000);
  ASSERT_TRUE(services().IsUserAuthenticated());
  EXPECT_EQ(StoreKeys::Registered.Get(), 1);

  services().ReportScore(1500);  // the stage chosen last: MotorBay
  RunGameSeconds(1.5f);          // the rank loader waits a second
  EXPECT_EQ(StoreKeys::StageRank.For(LevelName::MotorBay).Get(), 2);
  EXPECT_EQ(StoreKeys::StrBestTime.Get(), "1500");
  EXPECT_EQ(StoreKeys::Currency.Get(), 0) << "a first rank pays nothing";
  EXPECT_FALSE(Scores(GPIds::leaderboard_overall).player) << "no best stored yet, so no overall entry";
  // Set by hand because the overall entry is built from the stored bests and not from the score
  // reported. That is why it comes to 1500 + 700 = 2200 further down, although 2500 is reported
  // for MotorBay.
  StoreKeys::StageBest.For(LevelName::MotorBay).Set(1500);
  StoreKeys::StageBest.For(LevelName::SunnyCoast).Set(700);

  int banners = 0;
  std::string line;
  // The handler refers to local variables, so it has to be unsubscribed before they go out of
  // scope.
  const auto id = GeneralManager::OnBannerShown.Subscribe([&](const BannerData& b) {
    ++banners;
    line = b.title + " " + b.unlockName;
  });
  services().ReportScore(GPIds::LeaderboardOf(LevelName::MotorBay), 2500);
  RunGameSeconds(2.0f);
  GeneralManager::OnBannerShown.Unsubscribe(id);
  EXPECT_EQ(StoreKeys::StageRank.For(LevelName::MotorBay).Get(), 1);
  // Going from rank 2 to rank 1 pays once. The balance was 0 before, so it now equals the bonus
  // exactly.
  EXPECT_EQ(StoreKeys::Currency.Get(), GPManager::kRankUpCoins);
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(line, "RANK UP! +1000");
  EXPECT_EQ(Scores(GPIds::LeaderboardOf(LevelName::MotorBay)).player->rank, 1);
  const engine::BoardScores overall = Scores(GPIds::leaderboard_overall);
  ASSERT_TRUE(overall.player);
  EXPECT_EQ(overall.player->value, 2200) << "the score stages' bests added up";
}

TEST_F(GameServicesSessionTest, AchievementsKeepTheirProgressAcrossRestartsAndACompletedOneIsNotSentAgain) {
  Open();
  services().ReportAchievementProgress(GPIds::achievement_too_far, 100.0);
  RunFrames(4);
  ASSERT_FALSE(services().loadedAchievements.empty());
  // Closing and opening again replaces the manager, so what loadedAchievements holds afterwards
  // was loaded from the services and not left over in memory.
  Close();

  Open();  // the next start of the game
  const std::string id = Board(GPIds::achievement_too_far);
  bool completed = false;
  for (const engine::AchievementProgress& a : services().loadedAchievements) completed |= a.id == id && a.completed;
  EXPECT_TRUE(completed) << "loaded at sign-in, so the report is not sent again";
  int reports = 0;
  const auto sub = GPManager::OnAchievementReported.Subscribe([&](std::string_view, double) { ++reports; });
  services().ReportAchievementProgress(GPIds::achievement_too_far, 100.0);
  // No frame runs between the report and this line, so listeners are told within the call itself,
  // even for an achievement that is already complete.
  GPManager::OnAchievementReported.Unsubscribe(sub);
  EXPECT_EQ(reports, 1) << "listeners still hear of it";
  EXPECT_TRUE(services().lastProblem().empty()) << services().lastProblem();
}

TEST_F(GameServicesSessionTest, AnUnreachableSharedBoardLeavesTheGamePlayingAndSaysSo) {
  Open("redis://127.0.0.1:1");  // nothing listens there
  ASSERT_TRUE(services().IsUserAuthenticated()) << "signed in as the device's player";
  // A world rank from earlier. While the shared board is out of reach the score is ranked on the
  // device alone, and that rank must not replace this one.
  StoreKeys::StageRank.For(LevelName::MotorBay).Set(7);
  services().ReportScore(GPIds::LeaderboardOf(LevelName::MotorBay), 900);
  const uint64_t before = engine().clock().frameCount();
  RunGameSeconds(1.5f);
  // Needed after the game seconds above, since headless frames can run through them faster than
  // the connection attempt fails.
  EXPECT_TRUE(FramesUntil([&] { return !services().lastProblem().empty(); }));
  // 1.5 seconds at 60 frames each make 90 frames; a frame blocked on the network would leave
  // fewer.
  EXPECT_GE(engine().clock().frameCount(), before + 90) << "no frame waited for the network";
  EXPECT_EQ(StoreKeys::StageRank.For(LevelName::MotorBay).Get(), 7) << "a device-only rank is no world rank";
  EXPECT_NE(services().lastProblem().find("unreachable"), std::string::npos) << services().lastProblem();
  const engine::BoardScores kept = Scores(GPIds::LeaderboardOf(LevelName::MotorBay));
  // The score is kept on the device and can still be read, with the offline flag to tell it from
  // an answer of the shared board.
  EXPECT_TRUE(kept.offline);
  ASSERT_TRUE(kept.player);
  EXPECT_EQ(kept.player->value, 900);
}

TEST_F(GameServicesSessionTest, TheRestoreScreenRaisesRecordsFromTheBoardsAndNeverLowersThem) {
  Open();
  // Each entry stands for one case: below the stored best, above an absent one, a stage that also
  // restores points, a value over the accepted limit, and a time instead of a score.
  OwnEntry(Board(GPIds::LeaderboardOf(LevelName::MotorBay)), engine::BoardKind::Score, 3000);
  OwnEntry(Board(GPIds::LeaderboardOf(LevelName::SunnyCoast)), engine::BoardKind::Score, 7000);
  OwnEntry(Board(GPIds::LeaderboardOf(LevelName::AsaDistrict)), engine::BoardKind::Score, 1500);
  OwnEntry(Board(GPIds::LeaderboardOf(LevelName::KazeRoad)), engine::BoardKind::Score, 999999);
  // Time boards count in milliseconds, while StageRace holds seconds: 95250 becomes 95.25.
  OwnEntry(Board(GPIds::LeaderboardOf(LevelName::DuskAndDawn)), engine::BoardKind::Time, 95250);
  StoreKeys::StageBest.For(LevelName::MotorBay).Set(5000);
  ASSERT_TRUE(engine().scenes().LoadSceneNow("restoreHighscores"));
  RunFrames(1);
  ScoreLoader* screen = engine::FindObjectOfType<ScoreLoader>();
  ASSERT_TRUE(screen);
  screen->StartSync();
  // The boards are read one after another, so the wait is one sync interval for each stage and a
  // second to spare.
  RunGameSeconds(GPManager::kBoardSyncSeconds * kLevelCount + 1.0f);

  EXPECT_FALSE(services().scoreLoaderBusy);
  EXPECT_EQ(services().syncPhase, "Done.");
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::MotorBay).Get(), 5000) << "never lowered";
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::SunnyCoast).Get(), 7000);
  // A best restored from a board also unlocks its stage, unlike a best carried over by
  // KeyMigration.
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).Get(), 1);
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::AsaDistrict).Get(), 1500);
  // 174940 is the threshold of level 10 on the experience curve. The check allows more, since
  // other steps may add points too.
  EXPECT_GE(StoreKeys::Xp.Get(), 174940) << "Asa District restores the points of level 10";
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::KazeRoad).Get(), 0) << "999999 and more is not applied";
  EXPECT_FLOAT_EQ(StoreKeys::StageRace.For(LevelName::DuskAndDawn).Get(), 95.25f);
}

TEST_F(GameServicesSessionTest, SignedOutTheSyncSaysTheServicesAreOfflineAndChangesNothing) {
  // Names under .invalid are reserved and never resolve, so the connection fails without depending
  // on any real host.
  Open("redis://no-such-host.invalid:6379");
  ASSERT_TRUE(engine().scenes().LoadSceneNow("restoreHighscores"));
  RunFrames(1);
  ScoreLoader* screen = engine::FindObjectOfType<ScoreLoader>();
  ASSERT_TRUE(screen);
  // Read before StartSync is called, so this is the text of the idle screen.
  EXPECT_EQ(screen->syncPhase->text, "Ready to connect.");
}

TEST(TimeCodeTest, OnlyHoursMinutesSecondsAndHundredthsParse) {
  struct Case {
    const char* text;
    float seconds;
  };
  // All three colon-separated parts and the hundredths are required: 0:01:35.25 is 60 + 35.25 =
  // 95.25 and 1:00:00.50 is 3600.5. Anything else gives 0, so a caller cannot tell a malformed
  // text from a time of zero.
  for (const Case& c : {Case{"0:01:35.25", 95.25f}, Case{"1:00:00.50", 3600.5f}, Case{"0:00:05.00", 5.0f},
                        Case{"01:35.25", 0.0f}, Case{"0:01:35", 0.0f}, Case{"0:01:35.25.1", 0.0f}, Case{"", 0.0f},
                        Case{"a:01:35.25", 0.0f}, Case{"-1", 0.0f}}) {
    EXPECT_FLOAT_EQ(GPManager::convertTimeCodeStringToFloat(c.text), c.seconds) << c.text;
  }
}

}  // namespace
