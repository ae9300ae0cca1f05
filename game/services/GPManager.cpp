/*
 * Signs the player in, sends scores and achievements to the game services and reads ranks and
 * records back into the score book. A stage score taken by the provider leads to the overall total
 * being sent and, a second later, to the stage's rank being read and compared with the stored one.
 * Separately, the sync walks through the stage boards one by one and restores records from them.
 * Answers arrive in callbacks that test a Ref to the manager before touching its members, because
 * it may be gone by then.
 */
#include "game/services/GPManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/GameServicesProvider.h"
#include "engine/services/ServiceHub.h"
#include "game/app/BannerData.h"
#include "game/app/GeneralManager.h"
#include "game/assets/Strada_ServiceIds.h"
#include "game/core/utils/MyDebug.h"
#include "game/core/utils/MyUtils.h"
#include "game/core/utils/SingleInstance.h"
#include "game/services/GPIds.h"
#include "game/services/ScoreBook.h"

GPManager* GPManager::Instance = nullptr;
engine::Event<std::string_view, double> GPManager::OnAchievementReported;
engine::Event<> GPManager::OnScoreSyncEnded;
engine::Event<> GPManager::OnShowLeaderboardUI;
ScoreBook* GPManager::scoreBook = nullptr;

namespace {

engine::GameServicesProvider* Provider() {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  return hub ? hub->games() : nullptr;
}

// The board's raw value as the sync reads it: a 32-bit integer, never below 0.
int SyncedScore(int64_t raw) {
  // Clamped before the cast, so a value outside int keeps its meaning: 3000000000 becomes
  // 2147483647 and -5 becomes 0.
  return static_cast<int>(std::clamp<int64_t>(raw, 0, std::numeric_limits<int>::max()));
}

// Signed out, a load is answered at once with the failure saying so; true when it was.
template <class Answer>
bool RefusedSignedOut(bool signedIn, const std::function<void(Answer)>& done) {
  // The answer is given before this returns, so on true the caller must return too, or done would
  // be answered twice. Callers may move done only after this test.
  if (signedIn) return false;
  Answer answer;
  answer.status = engine::ServiceStatus::Failed("not signed in");
  done(std::move(answer));
  return true;
}

bool MeansNoValue(const std::string& text) {
  return text.empty() || text == "-1" || text == "-2" || text.find('-') != std::string::npos;
}

}  // namespace

void GPManager::Awake() { ClaimSingleInstance(Instance, *this); }

void GPManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void GPManager::Start() {
  engine::GameServicesProvider* provider = Provider();
  if (!provider) return;
  engine::Ref<GPManager> self(this);
  provider->SignIn([self](engine::ServiceStatus status) {
    // Stored before the test of self: the score book is static, so the state is recorded even when
    // this manager is gone.
    if (scoreBook) scoreBook->StoreSignedIn(status.ok);
    if (!self) return;
    if (!status.ok) {
      self->Problem("sign-in", status.error);
      return;
    }
    // Known completions are not reported again, after a restart too.
    self->LoadAchievements();
  });
  if (scoreBook) scoreBook->StoreSignedIn(IsUserAuthenticated());
}

bool GPManager::IsUserAuthenticated() const {
  const engine::GameServicesProvider* provider = Provider();
  return provider && provider->isSignedIn();
}

std::string GPManager::PlatformId(std::string_view entry) {
  std::string id = Strada_ServiceIds::Instance().IdOf(entry);
  // An entry the configuration lacks is sent under its own name; the provider refuses it.
  return id.empty() ? std::string(entry) : id;
}

void GPManager::Problem(const std::string& what, const std::string& reason) {
  lastProblem_ = what + ": " + reason;
  engine::Log::Warning("game services: " + lastProblem_);
}

void GPManager::ReportScore(int score) {
  ReportScore(GPIds::LeaderboardOf(scoreBook ? scoreBook->stageInPlay() : LevelName::MotorBay), score);
}

void GPManager::ReportScore(std::string_view leaderboardId, int64_t value) {
  if (!IsUserAuthenticated()) return;
  engine::Ref<GPManager> self(this);
  // Worked out now, because the text behind the view may be gone when the answer arrives.
  const bool stageBoard = leaderboardId != GPIds::leaderboard_overall;
  Provider()->SubmitScore(PlatformId(leaderboardId), value, [self, stageBoard](engine::ServiceStatus status) {
    if (!self) return;
    if (!status.ok) {
      self->Problem("score report", status.error);
      return;
    }
    // The overall report ends here. Going on would call ReportOverall from its own answer, and the
    // reports would follow each other without end.
    if (!stageBoard) return;
    self->StartRankLoader();
    self->ReportOverall();
  });
}

void GPManager::ReportOverall() {
  if (scoreBook && scoreBook->totalBest() > 0) ReportScore(GPIds::leaderboard_overall, scoreBook->totalBest());
}

void GPManager::ReportAchievementProgress(std::string_view achievementId, double progress) {
  OnAchievementReported.Invoke(achievementId, progress);
  if (!IsUserAuthenticated()) {
    engine::Log::Warning("ERROR: user not authenticated");
    return;
  }
  // Loaded achievements are compared by platform id, so the entry is translated first.
  const std::string id = PlatformId(achievementId);
  for (const engine::AchievementProgress& known : loadedAchievements) {
    if (known.id == id && known.completed) return;
  }
  engine::Ref<GPManager> self(this);
  Provider()->ReportAchievement(id, progress, [self](engine::ServiceStatus status) {
    if (!self) return;
    if (!status.ok) {
      self->Problem("achievement report", status.error);
      return;
    }
    // Reloading brings a new completion into loadedAchievements, which lets the check above drop
    // the next report of it. Reports made before that answer still go out.
    self->LoadAchievements();
  });
}

void GPManager::LoadAchievements() {
  LoadAchievementList([](const engine::AchievementList&) {});
}

void GPManager::LoadAchievementList(std::function<void(engine::AchievementList)> done) {
  if (RefusedSignedOut(IsUserAuthenticated(), done)) return;
  engine::Ref<GPManager> self(this);
  Provider()->LoadAchievements([self, done = std::move(done)](engine::AchievementList list) {
    if (self && !list.status.ok) self->Problem("achievements", list.status.error);
    // Copied before the list is moved into done. A failed or empty answer keeps the earlier list,
    // so known completions are not forgotten.
    if (self && list.status.ok && !list.achievements.empty()) self->loadedAchievements = list.achievements;
    done(std::move(list));
  });
}

void GPManager::GPShowLeaderboardUI() { OnShowLeaderboardUI.Invoke(); }

void GPManager::LoadBoard(std::string_view entry, int topCount, std::function<void(engine::BoardScores)> done) {
  if (RefusedSignedOut(IsUserAuthenticated(), done)) return;
  engine::Ref<GPManager> self(this);
  Provider()->LoadScores(PlatformId(entry), topCount, [self, done = std::move(done)](engine::BoardScores scores) {
    if (self && !scores.status.ok) self->Problem("leaderboard", scores.status.error);
    done(std::move(scores));
  });
}

void GPManager::StartRankLoader() {
  if (rankLoaderBusy) return;
  // Held until the delayed query has gone out, not until it is answered, so reports within that
  // second share one query.
  rankLoaderBusy = true;
  MyDebug::Log("StartRankLoader");
  StopRoutine(myRankLoader);
  myRankLoader = StartRoutine(RankLoader());
}

engine::Routine GPManager::RankLoader() {
  co_await engine::WaitSeconds{kRankLoaderDelay};
  LoadRank();
  rankLoaderBusy = false;
}

void GPManager::LoadRank() {
  const LevelName stage = scoreBook ? scoreBook->stageInPlay() : LevelName::MotorBay;
  strRankCode = "rank" + std::string(LevelNameText(stage));
  if (!IsUserAuthenticated()) return;
  leaderboardi = PlatformId(GPIds::LeaderboardOf(stage));
  engine::Ref<GPManager> self(this);
  Provider()->LoadScores(leaderboardi, 1, [self](engine::BoardScores scores) {
    if (self) self->DidLoadLeaderboard(scores);
  });
}

void GPManager::DidLoadLeaderboard(const engine::BoardScores& scores) {
  if (!scores.status.ok) {
    Problem("rank", scores.status.error);
    return;
  }
  // The device's own copy ranks the player among this device's entries only: no world rank.
  if (scores.offline) {
    Problem("rank", "the shared leaderboard is unreachable; the rank stays as it was");
    return;
  }
  if (!scores.player || !scoreBook) return;
  const LevelName stage = scoreBook->stageInPlay();
  scoreBook->StoreBestTimeText(scores.player->formattedValue);
  const int rank = scores.player->rank;
  const int stored = scoreBook->storedRank(stage);
  // A lower number is a better rank, and a stored 0 means none, so a first rank pays nothing.
  // Stored 40 and now 25 pays the coins; stored 25 and now 40 pays nothing, yet 40 is stored.
  if (rank > 0 && stored > 0 && rank < stored) {
    if (GeneralManager* general = GeneralManager::Instance) {
      std::string bonus = "+";
      bonus.append(std::to_string(kRankUpCoins));
      general->BanneriJono(BannerData("RANK UP!", bonus, general->scoreIcon, false));
    }
    scoreBook->RewardCoins(kRankUpCoins);
  }
  scoreBook->StoreRank(stage, rank);
}

void GPManager::StartScoreLoader() {
  if (scoreLoaderBusy) return;
  scoreLoaderBusy = true;
  scoreLoaderStopped = false;
  syncPhase = "...";
  syncText = "...";
  // A board's position in this list becomes the stage index in DidLoadBoard, so it must keep the
  // order of the score book's stages.
  koodit.assign(GPIds::kStageLeaderboards.begin(), GPIds::kStageLeaderboards.end());
  StopRoutine(myScoreLoader);
  myScoreLoader = StartRoutine(ScoreSync());
}

// Frees the busy flag at once, so a new sync can start. Boards already asked for may still answer,
// and DidLoadBoard treats them as usual.
void GPManager::StopScoreLoader() {
  scoreLoaderBusy = false;
  StopRoutine(myScoreLoader);
  scoreLoaderStopped = true;
}

engine::Routine GPManager::ScoreSync() {
  syncPhase = "Downloading scores...";
  for (size_t i = 0; i < koodit.size(); ++i) {
    if (scoreLoaderStopped) {
      co_await engine::EndOfFrame{};
      break;
    }
    syncPhase = "Downloading scores... ";
    syncPhase.append(std::to_string(i + 1)).append("/").append(std::to_string(koodit.size()));
    syncText = "...";
    if (engine::GameServicesProvider* provider = Provider()) {
      engine::Ref<GPManager> self(this);
      // The answer may come after i has moved on, so it carries its own copy.
      const int index = static_cast<int>(i);
      provider->LoadScores(PlatformId(koodit[i]), 1, [self, index](engine::BoardScores scores) {
        if (self) self->DidLoadBoard(index, scores);
      });
    }
    // The next board follows on time, whether or not this one has answered.
    co_await engine::WaitSeconds{kBoardSyncSeconds};
  }
  syncPhase = scoreLoaderStopped ? "Stopped." : "Done.";
  scoreLoaderBusy = false;
  syncText.assign(1, ' ');  // one blank: GCC 12 misreads the literal assignment
  OnScoreSyncEnded.Invoke();
}

void GPManager::DidLoadBoard(int index, const engine::BoardScores& scores) {
  if (!scoreBook || index >= scoreBook->stageCount()) return;
  const LevelName stage = scoreBook->stageAt(index);
  const std::string stageText = MyUtils::SplitCamelCase(LevelNameText(stage));
  if (!scores.status.ok) {
    Problem("leaderboard " + koodit[static_cast<size_t>(index)], scores.status.error);
    syncText = stageText;
    syncText.append(" - NOT LOADED");
    return;
  }
  // Unlike the rank, a record may come from the device's own copy, so an offline answer is noted
  // and then used.
  if (scores.offline) Problem("leaderboards", "unreachable; read the scores kept on this device");
  std::string shown = scores.player ? scores.player->formattedValue : std::string();
  // From here on "0" stands for no value: it parses to a time of 0, which is not restored, and is
  // shown as N/A.
  if (MeansNoValue(shown)) shown.assign(1, '0');
  const int score = SyncedScore(scores.player ? scores.player->value : 0);
  if (!scoreBook->isRaceStage(index)) {
    shown = std::to_string(score);
    // The raw value decides, not the formatted text. With 5000 stored, 7200 is restored and 4000
    // is not; an equal score is written again.
    if (score >= 1 && score <= 999998 && score >= scoreBook->storedBest(stage)) scoreBook->RestoreBest(index, score);
  } else {
    const float t = convertTimeCodeStringToFloat(shown);
    const float local = scoreBook->storedRaceTime(stage);
    // A shorter time is better, and a local 0 means none is stored. A board time of 95.25 replaces
    // 97.5 or 0 but not 90. The lower limit also keeps out the 0 that unreadable text parses to.
    if (t > 5.0f && (t < local || local == 0.0f)) scoreBook->RestoreRaceTime(index, t);
  }
  if (shown.empty() || shown == "0") shown = "N/A";
  syncText = stageText;
  syncText.append(" - ").append(shown);
}

// Splits at the dot, then the left part at its colons, and needs exactly one dot and two colons.
// "1:02:03.50" gives 3600 + 120 + 3 seconds and 50 hundredths, 3723.5.
float GPManager::convertTimeCodeStringToFloat(const std::string& text) {
  const auto split = [](const std::string& s, char separator) {
    std::vector<std::string> parts(1);
    for (char c : s) {
      if (c == separator) {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
    return parts;
  };
  const auto integer = [](const std::string& s, int& out) {
    // Nine digits at most keep stoi within int, so it cannot throw here. Signs and blanks are
    // refused as well.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return false;
    }
    out = std::stoi(s);
    return true;
  };
  const std::vector<std::string> dot = split(text, '.');
  if (dot.size() != 2) return 0.0f;
  const std::vector<std::string> clock = split(dot[0], ':');
  int f = 0, h = 0, m = 0, s = 0;
  if (clock.size() != 3 || !integer(dot[1], f) || !integer(clock[0], h) || !integer(clock[1], m) || !integer(clock[2], s)) {
    return 0.0f;
  }
  return static_cast<float>(f) / 100.0f + static_cast<float>(h * 3600 + m * 60 + s);
}
