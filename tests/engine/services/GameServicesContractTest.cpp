// The same board and achievement behaviour from every game-services provider: the embedded
// local one and the one on a shared Redis server.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/LocalGameServices.h"
#include "engine/services/RedisGameServices.h"
#include "engine/services/ServicesDatabase.h"
#include "engine/services/ServicesTestFixture.h"
#include "support/RedisServer.h"

namespace {

using engine::BoardKind;
using engine::GameServicesProvider;

// Players of one device share its file; the first is the device's own.
struct LocalProviders {
  static constexpr const char* kName = "Local";
  // Needs no outside program, so these tests are not skipped.
  bool Available() { return true; }
  std::unique_ptr<GameServicesProvider> Make(engine::ServiceHub& hub, const std::filesystem::path& dir, int player) {
    // Every player opens the same file. Player 0 passes an empty name and the others one such as
    // "rival-2", which keeps their entries apart.
    auto opened = engine::LocalGameServices::Open(hub, ServicesFixture::Config(), dir / engine::ServicesDatabase::kFileName,
                                                  player == 0 ? "" : "rival-" + std::to_string(player));
    EXPECT_TRUE(opened.services) << opened.error;
    // A member is not moved out by a plain return, and a unique_ptr cannot be copied.
    return std::move(opened.services);
  }
};

// Players on devices of their own share one server.
struct RedisProviders {
  static constexpr const char* kName = "Redis";
  RedisServer server;
  // The start is tried only when an executable was found. Either failure makes SetUp skip the
  // test.
  bool Available() { return !RedisServer::Executable().empty() && server.Start(); }
  // Wraps a local provider on a file in the player's own directory, such as device-2, so the
  // players have nothing but the server in common.
  std::unique_ptr<GameServicesProvider> Make(engine::ServiceHub& hub, const std::filesystem::path& dir, int player) {
    const std::filesystem::path own = dir / ("device-" + std::to_string(player));
    std::filesystem::create_directories(own);
    auto opened = engine::LocalGameServices::Open(hub, ServicesFixture::Config(), own / engine::ServicesDatabase::kFileName);
    EXPECT_TRUE(opened.services) << opened.error;
    std::string error;
    engine::RedisGameServices::Settings settings{*engine::RedisGameServices::ParseAddress(server.address(), error), "test:"};
    return std::make_unique<engine::RedisGameServices>(hub, std::move(opened.services), settings);
  }
};

// Runs each test below once per provider type. Tests name players by number; Player makes and
// signs in a provider on first use, and players_ keeps it for later calls.
template <class Providers>
class GameServicesContract : public ServicesFixture {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!providers_.Available()) GTEST_SKIP() << RedisServer::kMissing;
  }
  // The providers go while the server, the hub and the directory they were made with still exist.
  void TearDown() override { players_.clear(); }

  // The provider of player n, signed in; player 0 is the one whose rank the tests read.
  GameServicesProvider& Player(int n) {
    // Grows the list as far as the number asked for and leaves the slots between null: Player(3)
    // on an empty list makes four slots but one provider. A returned reference survives later
    // growth, as it points to the provider and not into the vector.
    if (players_.size() <= static_cast<size_t>(n)) players_.resize(static_cast<size_t>(n) + 1);
    if (!players_[static_cast<size_t>(n)]) {
      players_[static_cast<size_t>(n)] = providers_.Make(hub_, dir_.path(), n);
      EXPECT_TRUE(SignIn(*players_[static_cast<size_t>(n)]).ok);
    }
    return *players_[static_cast<size_t>(n)];
  }
  // As after the game was closed and started again.
  GameServicesProvider& Restart(int n) {
    // The old provider must be gone before Player opens the same file again. References taken from
    // earlier Player(n) calls are dead after this.
    players_[static_cast<size_t>(n)].reset();
    return Player(n);
  }

  // Declared before players_, so it is destroyed after them.
  Providers providers_;
  std::vector<std::unique_ptr<GameServicesProvider>> players_;
};

// GoogleTest asks this for each type's name, so results read "Local" and "Redis" instead of 0 and
// 1.
struct ProviderNames {
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};

using ProviderKinds = ::testing::Types<LocalProviders, RedisProviders>;
TYPED_TEST_SUITE(GameServicesContract, ProviderKinds, ProviderNames);

// Keeps the order of the list, so one comparison checks both the values and their ranking.
std::vector<int64_t> Values(const engine::BoardScores& scores) {
  std::vector<int64_t> values;
  for (const engine::BoardEntry& entry : scores.top) values.push_back(entry.value);
  return values;
}

TYPED_TEST(GameServicesContract, ASubmittedScoreTakesItsRankAmongOthersAndOnlyABetterOneReplacesIt) {
  // Sent out of order, so the ranking cannot come from the order of arrival: 1000 falls between
  // 1500 and 900 and gets rank 2.
  ASSERT_TRUE(this->Submit(this->Player(1), "score-board", 500).ok);
  ASSERT_TRUE(this->Submit(this->Player(2), "score-board", 1500).ok);
  ASSERT_TRUE(this->Submit(this->Player(3), "score-board", 900).ok);
  ASSERT_TRUE(this->Submit(this->Player(0), "score-board", 1000).ok);

  engine::BoardScores scores = this->Scores(this->Player(0), "score-board");
  ASSERT_TRUE(scores.status.ok) << scores.status.error;
  EXPECT_FALSE(scores.offline);
  EXPECT_EQ(Values(scores), (std::vector<int64_t>{1500, 1000, 900, 500}));
  ASSERT_TRUE(scores.player);
  EXPECT_EQ(scores.player->rank, 2);
  EXPECT_EQ(scores.player->formattedValue, "1000");
  // Ranks count from 1 and the list from 0, so rank 2 is top[1].
  EXPECT_EQ(scores.top[1].playerId, scores.player->playerId);

  ASSERT_TRUE(this->Submit(this->Player(0), "score-board", 800).ok);  // worse: kept 1000
  EXPECT_EQ(this->Scores(this->Player(0), "score-board").player->value, 1000);
  ASSERT_TRUE(this->Submit(this->Player(0), "score-board", 2000).ok);
  // With a limit of two, 900 and 500 drop out. The old 1000 is gone too, because 2000 replaced it
  // instead of adding a second entry.
  scores = this->Scores(this->Player(0), "score-board", 2);
  EXPECT_EQ(Values(scores), (std::vector<int64_t>{2000, 1500}));
  EXPECT_EQ(scores.player->rank, 1);
}

TYPED_TEST(GameServicesContract, TimeBoardsRankTheLowestFirstAndKeepEachPlayersFastest) {
  ASSERT_TRUE(this->Submit(this->Player(1), "time-board", 95250).ok);
  ASSERT_TRUE(this->Submit(this->Player(2), "time-board", 80000).ok);
  ASSERT_TRUE(this->Submit(this->Player(0), "time-board", 90000).ok);
  ASSERT_TRUE(this->Submit(this->Player(0), "time-board", 99000).ok);  // slower: kept 90000

  const engine::BoardScores scores = this->Scores(this->Player(0), "time-board");
  ASSERT_TRUE(scores.status.ok) << scores.status.error;
  EXPECT_EQ(Values(scores), (std::vector<int64_t>{80000, 90000, 95250}));
  ASSERT_TRUE(scores.player);
  EXPECT_EQ(scores.player->rank, 2);
  // Times are in milliseconds and shown to the hundredth: 90000 is 90 seconds, and 95250 ends in
  // .25.
  EXPECT_EQ(scores.player->formattedValue, "0:01:30.00");
  EXPECT_EQ(scores.top[2].formattedValue, "0:01:35.25");
}

TYPED_TEST(GameServicesContract, APlayerWithoutAnEntryHasNoRankAndAnUnknownBoardFailsWithItsName) {
  ASSERT_TRUE(this->Submit(this->Player(1), "score-board", 10).ok);
  const engine::BoardScores scores = this->Scores(this->Player(0), "score-board");
  ASSERT_TRUE(scores.status.ok);
  // Having no entry is not an error: the load succeeds and the player's part stays empty.
  EXPECT_FALSE(scores.player);

  const engine::ServiceStatus unknown = this->Submit(this->Player(0), "no-such-board", 10);
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.error.find("no-such-board"), std::string::npos) << unknown.error;
  EXPECT_FALSE(this->Scores(this->Player(0), "no-such-board").status.ok);
  EXPECT_TRUE(this->Submit(this->Player(0), "score-board", 20).ok) << "still usable after a failure";
}

TYPED_TEST(GameServicesContract, AchievementsKeepTheirProgressAcrossRestartsAndNeverGoBack) {
  ASSERT_TRUE(this->Report(this->Player(0), "first-achievement", 40.0).ok);
  // A lower percentage is accepted as a report, yet the 40 from before must stand.
  ASSERT_TRUE(this->Report(this->Player(0), "first-achievement", 20.0).ok);
  ASSERT_TRUE(this->Report(this->Player(1), "second-achievement", 100.0).ok);  // someone else's

  // Read through a reopened provider, so the 40 cannot come from the old one's memory.
  engine::AchievementList list = this->Achievements(this->Restart(0));
  ASSERT_TRUE(list.status.ok) << list.status.error;
  ASSERT_EQ(list.achievements.size(), 2u);
  EXPECT_EQ(list.achievements[0].id, "first-achievement");
  EXPECT_DOUBLE_EQ(list.achievements[0].percent, 40.0);
  EXPECT_FALSE(list.achievements[0].completed);
  // An achievement without a report from this player is still listed, at zero. The 100 of player 1
  // must not show here.
  EXPECT_DOUBLE_EQ(list.achievements[1].percent, 0.0);

  ASSERT_TRUE(this->Report(this->Player(0), "first-achievement", 100.0).ok);
  list = this->Achievements(this->Restart(0));
  EXPECT_TRUE(list.achievements[0].completed);
  EXPECT_FALSE(this->Report(this->Player(0), "no-such-achievement", 100.0).ok);
}

TYPED_TEST(GameServicesContract, BoardsKeepTheirEntriesAcrossRestarts) {
  ASSERT_TRUE(this->Submit(this->Player(0), "score-board", 4321).ok);
  // Loaded for the restarted player, so the entry has to be found again under the same identity.
  const engine::BoardScores scores = this->Scores(this->Restart(0), "score-board");
  ASSERT_TRUE(scores.player);
  EXPECT_EQ(scores.player->value, 4321);
}

}  // namespace
