// The shared-board provider when its server goes away, stalls and comes back.
#include <hiredis/hiredis.h>

#include <memory>
#include <string>

#include "engine/services/LocalGameServices.h"
#include "engine/services/RedisGameServices.h"
#include "engine/services/ServicesDatabase.h"
#include "engine/services/ServicesTestFixture.h"
#include "support/RedisServer.h"

namespace {

// Each test has a server of its own, which it can stop, pause and start again without disturbing
// the others.
class RedisGameServicesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // A machine without the server program skips the test, but a server that is there and will not
    // start fails it.
    if (RedisServer::Executable().empty()) GTEST_SKIP() << RedisServer::kMissing;
    ASSERT_TRUE(server_.Start());
  }

  // Every call opens the same services file, so a provider made after an earlier one is gone finds
  // what that one left. The two time limits are parameters so that a test can choose which runs
  // out first.
  std::unique_ptr<engine::RedisGameServices> Make(float replySeconds = 5.0f, float socketSeconds = 0.5f) {
    engine::GameServicesConfig config = Config();
    config.replySeconds = replySeconds;
    auto opened = engine::LocalGameServices::Open(hub_, config, dir_.path() / engine::ServicesDatabase::kFileName);
    EXPECT_TRUE(opened.services) << opened.error;
    std::string error;
    engine::RedisGameServices::Settings settings{*engine::RedisGameServices::ParseAddress(server_.address(), error),
                                                 "test:"};
    settings.link.socketSeconds = socketSeconds;
    // Short, so that a reconnect falls well within the ten seconds FramesUntil allows.
    settings.link.retrySeconds = 0.1f;
    return std::make_unique<engine::RedisGameServices>(hub_, std::move(opened.services), settings);
  }

  // How often the server ran a command since it started ("zadd", "eval").
  long long Calls(const std::string& command) {
    // A connection apart from the provider's, so the count does not depend on the link being
    // tested.
    redisContext* c = redisConnect("127.0.0.1", server_.port());
    auto* reply = static_cast<redisReply*>(redisCommand(c, "INFO commandstats"));
    long long calls = 0;
    if (reply && reply->type == REDIS_REPLY_STRING) {
      const std::string info(reply->str, reply->len);
      // The server lists lines such as "cmdstat_zadd:calls=1,usec=..."; the number is read up to
      // the comma. A command that has not run has no line and counts as 0.
      const std::string mark = "cmdstat_" + command + ":calls=";
      if (const size_t at = info.find(mark); at != std::string::npos) calls = std::stoll(info.substr(at + mark.size()));
    }
    freeReplyObject(reply);
    redisFree(c);
    return calls;
  }

  RedisServer server_;
};

TEST_F(RedisGameServicesTest, ALostConnectionKeepsReportsOnTheDeviceAndSendsEachOnceWhenItComesBack) {
  auto services = Make();
  ASSERT_TRUE(SignIn(*services).ok);
  // Without this wait the server could stop before the link was up, and no connection would be
  // lost.
  ASSERT_TRUE(FramesUntil([&] { return services->connected(); }));
  server_.Stop();

  EXPECT_TRUE(Submit(*services, "score-board", 777).ok) << "kept on the device";
  EXPECT_TRUE(Report(*services, "first-achievement", 100.0).ok);
  EXPECT_FALSE(services->connected());
  // One score and one achievement.
  EXPECT_EQ(services->waitingReports(), 2u);
  const engine::BoardScores offline = Scores(*services, "score-board");
  EXPECT_TRUE(offline.status.ok);
  EXPECT_TRUE(offline.offline) << "says the scores are the device's own";
  ASSERT_TRUE(offline.player);
  EXPECT_EQ(offline.player->value, 777);

  ASSERT_TRUE(server_.Start());  // an empty server on the same port
  ASSERT_TRUE(FramesUntil([&] { return services->connected() && services->waitingReports() == 0; }));
  // More frames after the queue is empty, so that a report sent twice would show in the counts.
  engine_.RunFrames(30);
  // The restarted server counts from zero, so these are the commands sent since it came back.
  EXPECT_EQ(Calls("zadd"), 1);
  EXPECT_EQ(Calls("eval"), 1);
  const engine::BoardScores shared = Scores(*services, "score-board");
  EXPECT_FALSE(shared.offline);
  ASSERT_TRUE(shared.player);
  EXPECT_EQ(shared.player->value, 777);
  EXPECT_TRUE(Achievements(*services).achievements[0].completed);
}

TEST_F(RedisGameServicesTest, ReportsLeftWaitingWhenTheGameClosedAreSentAtTheNextStart) {
  {
    auto services = Make();
    ASSERT_TRUE(SignIn(*services).ok);
    // Stopped before the score is submitted, so the report is still waiting when the scope
    // destroys the provider. The next one can know of it only from the file.
    server_.Stop();
    ASSERT_TRUE(Submit(*services, "time-board", 61000).ok);
  }
  ASSERT_TRUE(server_.Start());
  auto services = Make();
  ASSERT_TRUE(SignIn(*services).ok);
  ASSERT_TRUE(FramesUntil([&] { return services->waitingReports() == 0; }));
  const engine::BoardScores scores = Scores(*services, "time-board");
  ASSERT_TRUE(scores.player);
  // 61000 ms is one minute and one second.
  EXPECT_EQ(scores.player->formattedValue, "0:01:01.00");
  EXPECT_EQ(Calls("zadd"), 1);
}

TEST_F(RedisGameServicesTest, ALoadFromAStalledServerTimesOutWhileTheFramesGoOn) {
  // The reply limit of 0.3 s runs out long before the socket limit of 5 s, so it is the reply
  // limit that ends the load.
  auto services = Make(0.3f, 5.0f);
  ASSERT_TRUE(SignIn(*services).ok);
  ASSERT_TRUE(FramesUntil([&] { return services->connected(); }));
  server_.Pause();
  const uint64_t before = engine_.clock().frameCount();
  const engine::BoardScores scores = Scores(*services, "score-board");
  EXPECT_FALSE(scores.status.ok);
  EXPECT_EQ(scores.status.error, "timed out");
  // Await itself runs two frames after the answer, so only a count above two shows that frames ran
  // during the wait.
  EXPECT_GT(engine_.clock().frameCount(), before + 2) << "the frame loop never waited for the server";
  // Woken again before the provider and the server are torn down.
  server_.Resume();
}

TEST(RedisAddressTest, OnlyRedisAddressesWithAHostAndAValidPortAreTaken) {
  struct Case {
    const char* address;
    bool valid;
    const char* host;
    int port;
  };
  // A missing port means 6379 and one closing slash is allowed. 0 and 70000 lie outside the port
  // range of 1 to 65535, and "12ab" shows that leading digits are not enough.
  for (const Case& c : {Case{"redis://127.0.0.1:6380", true, "127.0.0.1", 6380}, Case{"redis://localhost", true, "localhost", 6379},
                        Case{"redis://db.example:7000/", true, "db.example", 7000}, Case{"http://127.0.0.1:6379", false, "", 0},
                        Case{"redis://:6379", false, "", 0}, Case{"redis://host:0", false, "", 0},
                        Case{"redis://host:70000", false, "", 0}, Case{"redis://host:12ab", false, "", 0}, Case{"", false, "", 0}}) {
    std::string error;
    const auto settings = engine::RedisGameServices::ParseAddress(c.address, error);
    EXPECT_EQ(settings.has_value(), c.valid) << c.address;
    if (!settings) {
      EXPECT_NE(error.find("redis://HOST:PORT"), std::string::npos) << c.address;
      continue;
    }
    EXPECT_EQ(settings->host, c.host);
    EXPECT_EQ(settings->port, c.port);
  }
}

}  // namespace
