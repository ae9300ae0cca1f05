// The main menu's leaderboard and achievements pages, opened with their buttons, showing what
// the game services keep; loads that fail or time out say so and leave the menu usable.
#include <gtest/gtest.h>

#include <hiredis/hiredis.h>

#include <chrono>
#include <functional>

#include "engine/core/AppIdentity.h"
#include "engine/services/ServicesDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/Strada_ServiceIds.h"
#include "game/garage/AchievementsScreen.h"
#include "game/garage/LeaderboardScreen.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/TextRank.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"
#include "game/support/MenuSession.h"
#include "support/RedisServer.h"

namespace {

// Puts known scores and progress into the game services, opens a page and compares its labels with
// the exact text. The pages load in the background, so after each opening or change of board a
// test waits with Loaded() before it reads anything else. Scores of other players go straight into
// the database file that the running game uses. The address given to OpenGarage decides which
// shared server the game tries: a dead one gives the offline text, a real one with spoiled keys
// gives the error text.
class ServicesPagesTest : public MenuSessionTest {
 protected:
  static LeaderboardScreen& boards() { return *engine::FindObjectOfType<LeaderboardScreen>(); }
  static AchievementsScreen& achievements() { return *engine::FindObjectOfType<AchievementsScreen>(); }
  // "?" equals no expected text, so a missing label fails the comparison with a readable message
  // instead of following a null pointer.
  static std::string Shown(const engine::Ref<engine::Text>& label) { return label ? label->text : "?"; }
  static std::string Board(std::string_view entry) { return Strada_ServiceIds::Instance().IdOf(entry); }

  // Another player's best on this device's boards, written beside the running game.
  void RivalScore(std::string_view entry, int64_t value, const std::string& rival) {
    // A second opening of the game's own database file, held only for the length of this call.
    engine::ServicesDatabase::Opened opened =
        engine::ServicesDatabase::Open(dir().path() / engine::ServicesDatabase::kFileName);
    ASSERT_TRUE(opened.database) << opened.problem;
    // The rival's text is passed for both player arguments, so ANNA and BERT count as two players
    // and the board can show their names.
    ASSERT_TRUE(opened.database->KeepBest(Board(entry), engine::BoardKind::Score, rival, rival, value));
  }
  // Frames until `done` holds, `seconds` of wall time at most: a provider answers on its time.
  bool FramesUntil(const std::function<bool()>& done, int seconds = 5) {
    // A steady clock isn't moved by changes to the system time, so the limit holds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < giveUp) RunFrames(1);
    // Asks once more instead of reporting the time-out, so a load that finishes in the last frame
    // still counts as done.
    return done();
  }
  bool Loaded(const engine::Ref<engine::Text>& status) {
    // Waits for anything other than the loading text, so an error or offline text also ends the
    // wait and the caller must check which came. The page must show LOADING... as soon as the
    // click is handled, or the text of the board before would pass for the answer.
    return FramesUntil([&] { return Shown(status) != "LOADING..."; });
  }
};

TEST_F(ServicesPagesTest, TheLeaderboardShowsEachStagesBoardWithTheWorldRankAndTheOverallBoard) {
  OpenGarage();
  const std::string motorBay(GPIds::LeaderboardOf(LevelName::MotorBay));
  RivalScore(motorBay, 5000, "ANNA");
  // One rival above the player's 3000 and one below, so the player must come second of three.
  RivalScore(motorBay, 1200, "BERT");
  // No run is driven here, so the stored best is set by hand. The overall board's total further
  // down depends on it.
  StoreKeys::StageBest.For(LevelName::MotorBay).Set(3000);
  GPManager::Instance->ReportScore(motorBay, 3000);  // as a run on Motor Bay banks and reports it
  RunFrames(90);                                      // the rank is read back a second later
  // The world rank line on the page is expected to show this same 2, so there is no use going on
  // without it.
  ASSERT_EQ(StoreKeys::StageRank.For(LevelName::MotorBay).Get(), 2);

  Click("CarSelection", "Leaderboards");
  ASSERT_TRUE(menu().leaderboardMenu->activeInHierarchy());
  ASSERT_TRUE(Loaded(boards().status));
  EXPECT_EQ(Shown(boards().boardTitle), "MOTOR BAY") << "the stage chosen last";
  EXPECT_EQ(Shown(boards().status), "");
  // Puts a row into one string, such as "#1 ANNA 5000", or "-" when the row is hidden.
  const auto row = [this](int i) {
    const LeaderboardScreen::Row& r = boards().rows[static_cast<size_t>(i)];
    return r.root->activeSelf() ? Shown(r.rank) + " " + Shown(r.name) + " " + Shown(r.value) : std::string("-");
  };
  EXPECT_EQ(row(0), "#1 ANNA 5000");
  // The test doesn't fix the player's own name, so only the two ends of the row are checked: the
  // first three characters "#2 " and the last five " 3000".
  EXPECT_EQ(row(1).substr(0, 3), "#2 ");
  EXPECT_EQ(row(1).substr(row(1).size() - 5), " 3000");
  EXPECT_EQ(row(2), "#3 BERT 1200");
  // Three scores fill rows 0 to 2, and the row after them must be hidden.
  EXPECT_EQ(row(3), "-");
  EXPECT_EQ(boards().rows[1].name->color, (engine::Color{1.0f, 0.8f, 0.15f, 1.0f})) << "the player's own row stands out";
  EXPECT_EQ(Shown(boards().playerLine), "YOU: #2   3000");
  EXPECT_EQ(Shown(boards().worldRank->text), "WORLD RANK: #2");

  Click("Leaderboards", "Next");
  ASSERT_TRUE(Loaded(boards().status));
  EXPECT_EQ(Shown(boards().boardTitle), "SUNNY COAST");
  EXPECT_EQ(Shown(boards().status), "NO SCORES YET");
  // The world rank label isn't part of what Loaded() waits for, so it gets one more frame.
  RunFrames(1);
  // No score on this stage was reported, so there is no rank to show.
  EXPECT_EQ(Shown(boards().worldRank->text), "WORLD RANK: ...");
  // From Sunny Coast the first click leads back to Motor Bay and the second past it. Nothing waits
  // in between, so the board asked for last has to win over a load that may still be under way.
  Click("Leaderboards", "Previous");
  Click("Leaderboards", "Previous");  // before the first stage: the overall board
  ASSERT_TRUE(Loaded(boards().status));
  EXPECT_EQ(Shown(boards().boardTitle), "OVERALL");
  EXPECT_FALSE(boards().worldRank->gameObject().activeSelf());
  // Only Motor Bay has a best, so the total is 3000. The rivals' scores were written to Motor
  // Bay's board alone, so ANNA's 5000 doesn't count here and the player is first.
  EXPECT_EQ(Shown(boards().playerLine), "YOU: #1   3000") << "the bests of the score stages added up";
  Key(engine::Key::Escape);
  EXPECT_TRUE(menu().carSelectionMenu->activeInHierarchy());
}

TEST_F(ServicesPagesTest, TheAchievementsPageListsEveryAchievementWithItsProgress) {
  OpenGarage();
  // One achievement partly done and one at the full 100, while the rest stay unreported; the page
  // has to show all three cases.
  GPManager::Instance->ReportAchievementProgress(GPIds::achievement_road_hog, 40.0);
  GPManager::Instance->ReportAchievementProgress(GPIds::achievement_fully_upgraded, 100.0);
  RunFrames(5);
  Click("CarSelection", "Achievements");
  ASSERT_TRUE(menu().achievementsMenu->activeInHierarchy());
  ASSERT_TRUE(Loaded(achievements().status));
  // Rows and entries share their order, which lets at() find an entry's index and use it for the
  // row.
  ASSERT_EQ(achievements().rows.size(), AchievementsScreen::kEntries.size());
  const auto at = [](std::string_view id) {
    for (size_t i = 0; i < AchievementsScreen::kEntries.size(); ++i) {
      if (AchievementsScreen::kEntries[i].id == id) return i;
    }
    // An id that isn't listed falls back to row 0, so pass only ids that are in kEntries.
    return size_t{0};
  };
  const AchievementsScreen::Row& hog = achievements().rows[at(GPIds::achievement_road_hog)];
  EXPECT_EQ(Shown(hog.progress), "40%");
  // The bar takes a fraction of 1: 40 percent becomes 0.4.
  EXPECT_FLOAT_EQ(hog.bar->fillAmount, 0.4f);
  EXPECT_EQ(Shown(achievements().rows[at(GPIds::achievement_fully_upgraded)].progress), "DONE");
  EXPECT_EQ(Shown(achievements().rows[at(GPIds::achievement_too_far)].progress), "0%");
  // Only the entry at 100 counts as complete; the one at 40 doesn't. The 15 is the length of the
  // list and changes with it.
  EXPECT_EQ(Shown(achievements().summary), "1 OF 15 COMPLETE");
  Click("Achievements", "Back");
  EXPECT_TRUE(menu().carSelectionMenu->activeInHierarchy());
}

TEST_F(ServicesPagesTest, AnUnreachableSharedBoardShowsTheScoresKeptOnTheDevice) {
  OpenGarage("redis://127.0.0.1:1");  // nothing listens there
  Click("CarSelection", "Leaderboards");
  ASSERT_TRUE(Loaded(boards().status));
  // A server that can't be reached isn't shown as a failed load: the page falls back to the
  // device's own scores and says so.
  EXPECT_EQ(Shown(boards().status), "OFFLINE: THE SCORES KEPT ON THIS DEVICE");
  Key(engine::Key::Escape);
  Click("CarSelection", "Achievements");
  ASSERT_TRUE(Loaded(achievements().status));
  EXPECT_EQ(Shown(achievements().status), "OFFLINE: THE PROGRESS KEPT ON THIS DEVICE");
}

TEST_F(ServicesPagesTest, LoadsThatFailSaySoAndTheMenuGoesOn) {
  // Needs a real Redis server program on the machine; without one the test is skipped, not failed.
  if (RedisServer::Executable().empty()) GTEST_SKIP() << RedisServer::kMissing;
  RedisServer server;
  ASSERT_TRUE(server.Start());
  OpenGarage(server.address());
  // The shared board and the player's achievements turn into plain strings on the server: it
  // answers every load of them with an error.
  engine::ServicesDatabase::Opened local = engine::ServicesDatabase::Open(dir().path() / engine::ServicesDatabase::kFileName);
  ASSERT_TRUE(local.database) << local.problem;
  // The keys on the server begin with the app's data folder name and a colon, then "board:" or
  // "achievements:" and the id. They must match what the game uses, or the wrong keys would be
  // spoiled.
  const std::string prefix = engine::AppIdentity::Current().dataFolder + ":";
  redisContext* link = redisConnect("127.0.0.1", server.port());
  // hiredis can return null or a context with err set, so both are checked before the link is
  // used.
  ASSERT_TRUE(link && !link->err);
  for (const std::string& key : {prefix + "board:" + Board(GPIds::LeaderboardOf(LevelName::MotorBay)),
                                 prefix + "achievements:" + local.database->localPlayerId()}) {
    // SET replaces a value of any type, so the keys become strings and commands meant for another
    // type get a WRONGTYPE error. Each reply belongs to the caller and has to be freed.
    freeReplyObject(redisCommand(link, "SET %s %s", key.c_str(), "broken"));
  }
  redisFree(link);

  Click("CarSelection", "Leaderboards");
  ASSERT_TRUE(Loaded(boards().status));
  // rfind with position 0 tests only how the text begins, which leaves the rest of the server's
  // message open.
  EXPECT_EQ(Shown(boards().status).rfind("COULD NOT LOAD THE LEADERBOARD: WRONGTYPE", 0), 0u) << Shown(boards().status);
  EXPECT_FALSE(boards().rows[0].root->activeSelf());
  Click("Leaderboards", "Next");  // another board still loads
  ASSERT_TRUE(Loaded(boards().status));
  // Only Motor Bay's key was spoiled, so this board answers as usual and the earlier error text
  // must be gone.
  EXPECT_EQ(Shown(boards().status), "NO SCORES YET");
  Click("Leaderboards", "Back");
  ASSERT_TRUE(menu().carSelectionMenu->activeInHierarchy());
  Click("CarSelection", "Achievements");
  ASSERT_TRUE(Loaded(achievements().status));
  EXPECT_EQ(Shown(achievements().status).rfind("COULD NOT LOAD THE ACHIEVEMENTS: WRONGTYPE", 0), 0u)
      << Shown(achievements().status);
  Key(engine::Key::Escape);
  Click("CarSelection", "Onwards");
  EXPECT_TRUE(menu().sceneSelectionMenu->activeInHierarchy()) << "the menu goes on";
}

TEST_F(ServicesPagesTest, AGamepadStepsTheBoardsAndLeavesThePage) {
  OpenGarage();
  Click("CarSelection", "Leaderboards");
  ASSERT_TRUE(Loaded(boards().status));
  // The starting board has to be known, because the test ends by looking for a different one.
  ASSERT_EQ(boards().board, 0);
  // Press and release fall in separate frames, so the game sees a full press each time and the
  // button is up again before the next.
  const auto press = [this](engine::Button button) {
    Queue(engine::InputEvent::ButtonDown(button));
    RunFrames(1);
    Queue(engine::InputEvent::ButtonUp(button));
    RunFrames(1);
  };
  // From BACK (the focus) the stick goes up to a board arrow; A presses it.
  Queue(engine::InputEvent::AxisValue(engine::Axis::Vertical, 0.9f, engine::AxisSource::Gamepad));
  RunFrames(1);
  // Lets the stick go back to the centre, so it isn't still held up while the button is pressed.
  Queue(engine::InputEvent::AxisValue(engine::Axis::Vertical, 0.0f, engine::AxisSource::Gamepad));
  RunFrames(1);
  press(engine::Button::Submit);
  ASSERT_TRUE(Loaded(boards().status));
  // Either arrow may have taken the focus, and each leads away from board 0, so the direction is
  // left open.
  EXPECT_NE(boards().board, 0) << "another board";
  press(engine::Button::Cancel);
  EXPECT_TRUE(menu().carSelectionMenu->activeInHierarchy());
}

}  // namespace
