// The embedded providers: the services file on disk and the local adverts.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "engine/services/LocalAdvertProvider.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/ServicesDatabase.h"
#include "engine/services/ServicesTestFixture.h"

namespace {

using engine::ServicesDatabase;

class LocalServicesTest : public ServicesFixture {
 protected:
  std::filesystem::path File() const { return dir_.path() / ServicesDatabase::kFileName; }
};

TEST_F(LocalServicesTest, AScoreKeptByAProcessThatIsKilledIsThereAtTheNextStart) {
  // The write happens in a child process, which can end abruptly without taking the test runner
  // along.
  const pid_t child = fork();
  if (child == 0) {
    ServicesDatabase::Opened opened = ServicesDatabase::Open(File());
    // A failed open ends as exit code 1 instead of a null dereference.
    const bool kept = opened.database &&
                      opened.database->KeepBest("score-board", engine::BoardKind::Score, "me", "ME", 31337);
    // It also keeps the child from returning into the test runner and going on with the tests
    // there.
    _exit(kept ? 0 : 1);  // no destructor, no checkpoint: only the log holds it
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The exit status means something only after a normal exit, so that is checked first. The parent
  // opens the file once the child is gone.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ServicesDatabase::Opened opened = ServicesDatabase::Open(File());
  ASSERT_TRUE(opened.database) << opened.problem;
  const auto entry = opened.database->EntryOf("score-board", engine::BoardKind::Score, "me");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->value, 31337);
}

TEST_F(LocalServicesTest, AFileThatIsNotOursIsMovedAsideAndTheServicesStartAfresh) {
  { std::ofstream(File()) << "not a database, just some text that happens to be here"; }
  // The braces above closed the stream, so the text is on disk before Open reads it.
  ServicesDatabase::Opened opened = ServicesDatabase::Open(File());
  ASSERT_TRUE(opened.database) << opened.problem;
  // A player id shows that the fresh file was set up for use, not merely created.
  EXPECT_FALSE(opened.database->localPlayerId().empty());
  bool asideKept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    // Finding the prefix at position 0 is a starts-with test; the rest of the name is left open.
    // The |= keeps an earlier hit.
    asideKept |= entry.path().filename().string().rfind("services.sqlite.corrupt-", 0) == 0;
  }
  EXPECT_TRUE(asideKept) << "the unreadable file is kept for the player";
}

TEST_F(LocalServicesTest, TheLocalPlayerKeepsItsIdentityAndIsSignedInAtOnce) {
  std::string first;
  {
    auto opened = engine::LocalGameServices::Open(hub_, Config(), File());
    ASSERT_TRUE(opened.services);
    EXPECT_FALSE(opened.services->isSignedIn());
    // The refusal still arrives as an answer through the frame loop, which Submit waits for.
    EXPECT_FALSE(Submit(*opened.services, "score-board", 5).ok) << "not signed in yet";
    EXPECT_TRUE(SignIn(*opened.services).ok);
    // Copied out before the scope closes the services, so the second open has to find the id in
    // the file.
    first = opened.services->playerId();
  }
  auto again = engine::LocalGameServices::Open(hub_, Config(), File());
  EXPECT_EQ(again.services->playerId(), first);
}

class LocalAdvertsTest : public ServicesFixture {
 protected:
  // Uses hub_ of the base class, which is constructed before this member and destroyed after it.
  engine::LocalAdvertProvider adverts_{hub_, {{"unit-interstitial", "unit-rewarded"}, 3.0f, 5.0f}};

  // Returns null both for a refused load and for an answer that did not come. The error text is
  // written only when there was an answer.
  std::shared_ptr<engine::Advert> Load(engine::AdvertKind kind, const char* unit, std::string* error = nullptr) {
    const auto load = Await<engine::AdvertLoad>([&](auto done) { adverts_.Load(kind, unit, done); });
    if (error && load) *error = load->status.error;
    return load ? load->advert : nullptr;
  }
};

TEST_F(LocalAdvertsTest, AnUnknownUnitOrAnUninitialisedProviderLoadsNothingAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(Load(engine::AdvertKind::Interstitial, "unit-interstitial", &error));
  EXPECT_NE(error.find("not initialised"), std::string::npos) << error;
  ASSERT_TRUE(Await<engine::ServiceStatus>([&](auto done) { adverts_.Initialise(done); }));
  EXPECT_FALSE(Load(engine::AdvertKind::Interstitial, "unit-elsewhere", &error));
  EXPECT_NE(error.find("unit-elsewhere"), std::string::npos) << error;
}

TEST_F(LocalAdvertsTest, WithoutAScreenAnAdvertCompletesAtOnceShowsOnceAndIsRecorded) {
  ASSERT_TRUE(Await<engine::ServiceStatus>([&](auto done) { adverts_.Initialise(done); }));
  std::shared_ptr<engine::Advert> advert = Load(engine::AdvertKind::Rewarded, "unit-rewarded");
  ASSERT_TRUE(advert);
  std::vector<std::string> events;
  advert->events.earnedReward = [&] { events.push_back("earned"); };
  advert->events.closed = [&] { events.push_back("closed"); };
  advert->events.failedToShow = [&](const std::string&) { events.push_back("failed"); };
  ASSERT_TRUE(advert->CanShow());
  advert->Show();
  EXPECT_TRUE(events.empty()) << "events come through the frame loop";
  engine_.Frame();
  // One frame delivers both events, the reward before the closing.
  EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
  EXPECT_FALSE(advert->CanShow());
  // An advert can be shown once. The second Show reports a failure through the same events and
  // adds nothing to shown(), which stays at one entry.
  advert->Show();
  engine_.Frame();
  EXPECT_EQ(events.back(), "failed");
  ASSERT_EQ(adverts_.shown().size(), 1u);
  EXPECT_EQ(adverts_.shown()[0].unit, "unit-rewarded");
  EXPECT_TRUE(adverts_.shown()[0].watchedToEnd);
}

}  // namespace
