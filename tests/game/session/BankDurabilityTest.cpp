#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/session/GameSession.h"
#include "support/TempDir.h"

namespace {

// What the runs banked so far add up to in the store.
struct Banked {
  int currency = 0;
  int xp = 0;
  int playCount = 0;   // MotorBayPlayCount
  int totalScore = 0;  // MotorBayTotalScore
  int played = 0;      // TotalPlayedCount
  int plays = 0;       // TotalPlayCount, written with the other: a kill never leaves them apart

  Banked operator+(const Banked& run) const {
    return {currency + run.currency, xp + run.xp, playCount + run.playCount, totalScore + run.totalScore,
            played + run.played, plays + run.plays};
  }
  bool operator==(const Banked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Banked& b) {
  return out << "{currency " << b.currency << ", xp " << b.xp << ", plays " << b.playCount << ", total score "
             << b.totalScore << ", played " << b.played << ", plays " << b.plays << "}";
}

Banked ReadStore(const std::filesystem::path& dir) {
  engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(dir);
  if (!opened) {
    ADD_FAILURE() << opened.error;
    return {};
  }
  const engine::PreferenceStore& s = *opened.store;
  return {s.GetInt("Currency"), s.GetInt("xp"), s.GetInt("MotorBayPlayCount"), s.GetInt("MotorBayTotalScore"),
          s.GetInt("TotalPlayedCount"), s.GetInt("TotalPlayCount")};
}

// In the game being killed: tells the test what a run banked in the frame it was banked,
// before that frame's commit ("P coins xp"), and once the frame is over ("D").
class BankReporter : public engine::Component {
 public:
  int out = -1;
  bool reported = false;
  bool awaitingDone = false;

  void LateUpdate() override {
    const GameManager* gm = GameManager::Instance;
    if (!gm || !gm->bankedRun()) {
      reported = false;
      return;
    }
    if (reported) return;
    reported = true;
    awaitingDone = true;
    const RunBankReceipt& bank = *gm->bankedRun();
    Say("P " + std::to_string(bank.coinsBanked + bank.levelReward) + " " + std::to_string(bank.xpAdded) + "\n");
  }
  void Say(const std::string& line) const {
    if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
  }
};

// The child: plays MotorBay run after run until killed, ending each by a crash and restarting
// either after the results or within the closing second.
[[noreturn]] void CloseRunsUntilKilled(const std::filesystem::path& dir, int out, unsigned seed) {
  if (!std::freopen("/dev/null", "w", stderr)) _exit(6);
  SessionConfig config;
  config.headless = true;
  config.seed = seed;
  config.dataDir = dir;
  GameSession session(config);
  if (!session.error().empty() || !session.SettleCar(std::nullopt).empty()) _exit(3);
  if (!session.StartStage("MotorBay").empty()) _exit(4);
  engine::Engine& engine = session.engine();
  engine::GameObject* object = engine::CreateObject("BankReporter");
  engine::MarkSurviveLoad(*object);
  auto* reporter = object->AddComponent<BankReporter>();
  reporter->out = out;
  const auto step = [&] {
    engine.Frame();
    if (!reporter->awaitingDone) return;
    reporter->awaitingDone = false;
    reporter->Say("D\n");
  };
  const auto realSeconds = [&](double seconds) {
    const double end = engine.clock().unscaledTimeAsDouble() + seconds;
    while (engine.clock().unscaledTimeAsDouble() < end) step();
  };
  std::mt19937 pick(seed);
  std::uniform_real_distribution<double> drive(0.3, 2.0);
  std::uniform_real_distribution<double> early(0.05, 0.95);
  for (;;) {
    // A restart passes through the blank loader scene before the stage is back.
    while (!Strada_GamePlayHandler::Instance() || !Strada_GamePlayHandler::Instance()->gameStarted) step();
    realSeconds(drive(pick));
    if (auto* car = engine::FindObjectOfType<Strada_PlayerHandler>()) car->OnGameOver(0.0f);
    realSeconds(pick() % 3 == 0 ? early(pick) : 1.2);
    Strada_GamePlayHandler::Instance()->RestartGame();
    step();
  }
}

// The lines a killed child wrote: runs whose frame ended, and one perhaps caught mid-frame.
struct Reports {
  std::vector<Banked> completed;
  std::optional<Banked> pending;
};

Banked RunOf(const std::string& line) {
  std::istringstream in(line.substr(2));
  Banked run;
  in >> run.currency >> run.xp;
  run.totalScore = run.xp;  // the whole score is both
  run.playCount = 1;
  run.played = 1;
  run.plays = 1;
  return run;
}

void Take(const std::string& line, Reports& reports) {
  if (line.rfind("P ", 0) == 0) {
    reports.pending = RunOf(line);
  } else if (line == "D" && reports.pending) {
    reports.completed.push_back(*reports.pending);
    reports.pending.reset();
  }
}

// Reads the child's lines until `stop` says so (given the count of pending reports seen) or
// the pipe closes.
template <class Stop>
void ReadLines(int in, std::string& buffer, Reports& reports, int& pendingSeen, Stop stop) {
  for (;;) {
    size_t end;
    while ((end = buffer.find('\n')) != std::string::npos) {
      const std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      Take(line, reports);
      if (line.rfind("P ", 0) == 0 && stop(++pendingSeen)) return;
    }
    pollfd fd{in, POLLIN, 0};
    if (poll(&fd, 1, 20000) <= 0) return;
    char chunk[256];
    const ssize_t n = read(in, chunk, sizeof chunk);
    if (n <= 0) return;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

TEST(BankDurabilityTest, AGameKilledAtAnyMomentHasEachRunBankedWholeOrNotAtAllAndNeverTwice) {
  TempDir dir;
  std::mt19937 rng(2024);
  Banked expected;
  int completedRuns = 0, caughtLanded = 0, caughtLost = 0;
  constexpr int kRounds = 24;
  for (int round = 0; round < kRounds; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      CloseRunsUntilKilled(dir.path(), pipeFds[1], static_cast<unsigned>(round + 1));
    }
    close(pipeFds[1]);
    Reports reports;
    std::string buffer;
    int pendingSeen = 0;
    // Half the kills land just after a run was banked, around its frame's commit; the rest
    // anywhere in the game's life.
    if (round % 2 == 0) {
      const int after = 1 + static_cast<int>(rng() % 2);
      ReadLines(pipeFds[0], buffer, reports, pendingSeen, [after](int seen) { return seen >= after; });
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(100 + rng() % 2500));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself with " << WEXITSTATUS(status);
    ReadLines(pipeFds[0], buffer, reports, pendingSeen, [](int) { return false; });
    close(pipeFds[0]);

    for (const Banked& run : reports.completed) expected = expected + run;
    completedRuns += static_cast<int>(reports.completed.size());
    const Banked stored = ReadStore(dir.path());
    if (reports.pending && stored == expected + *reports.pending) {
      expected = expected + *reports.pending;
      ++caughtLanded;
    } else {
      if (reports.pending) ++caughtLost;
      ASSERT_EQ(stored, expected) << "round " << round << ": a run banked in part, twice, or lost after its frame";
    }
  }
  EXPECT_GE(completedRuns, kRounds / 2);
  std::printf("%d runs banked; %d caught mid-frame landed whole, %d left no trace\n", completedRuns, caughtLanded, caughtLost);
}

}  // namespace
