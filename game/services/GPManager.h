#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/Achievements.h"
#include "engine/services/Leaderboards.h"

class ScoreBook;

// The application-wide link to the game services, whichever provider the hub holds: sign-in,
// score reports with the rank read back afterwards (and a coin bonus when it improved),
// achievement reports, and the score sync that restores lost records from the boards. The game
// names boards and achievements by entry (GPIds); the platform ids come from Strada_ServiceIds.
// Every answer arrives on the main thread through the frame loop.
class GPManager : public engine::Component {
 public:
  static GPManager* Instance;
  // Every achievement report as it arrives, sent or dropped (the run report lists them).
  static engine::Event<std::string_view, double> OnAchievementReported;
  // The score sync has finished (done or stopped); the sync screen listens.
  static engine::Event<> OnScoreSyncEnded;
  // The leaderboard screen is asked for; the main menu shows its leaderboard page.
  static engine::Event<> OnShowLeaderboardUI;
  // The player's progress in the layers above; installed by the session.
  static ScoreBook* scoreBook;

  static constexpr float kRankLoaderDelay = 1.0f;   // game seconds after a score report
  static constexpr float kBoardSyncSeconds = 2.0f;  // game seconds per board in the sync
  static constexpr int kRankUpCoins = 1000;

  std::string leaderboardi;  // board the rank loader queries
  std::string strRankCode = "tarvane_rank";
  std::vector<engine::AchievementProgress> loadedAchievements;
  engine::RoutineId myRankLoader = 0;
  engine::RoutineId myScoreLoader = 0;
  bool rankLoaderBusy = false;
  bool scoreLoaderBusy = false;
  bool scoreLoaderStopped = false;
  std::vector<std::string> koodit;  // boards the sync downloads, in stage order
  std::string syncPhase = "Syncing...";
  std::string syncText = "...";

  void Awake() override;  // the first instance stays across scenes; later ones destroy themselves
  void Start() override;  // signs in, writing the state to "Registered" now and when it completes
  void OnDestroy() override;

  bool IsUserAuthenticated() const;
  // To the board of the stage chosen last.
  void ReportScore(int score);
  // While signed in: sent, and once the provider took it the rank loader runs. Signed out:
  // nothing is sent or kept for later.
  void ReportScore(std::string_view leaderboardId, int64_t value);
  // Logs "ERROR: user not authenticated" and drops the report while signed out; an
  // achievement loaded as completed is not reported again.
  void ReportAchievementProgress(std::string_view achievementId, double progress);

  void StartRankLoader();  // at most one at a time
  void LoadRank();
  void DidLoadLeaderboard(const engine::BoardScores& scores);

  void StartScoreLoader();  // at most one at a time
  void StopScoreLoader();
  const std::string& getCurrentSyncPhase() const { return syncPhase; }
  const std::string& getCurrentSyncText() const { return syncText; }

  // Asks for the leaderboard screen. Signed out it is still shown, and says so: a button that
  // did nothing would look broken.
  void GPShowLeaderboardUI();
  // The board of an entry (GPIds) for a screen to show: its best `topCount` entries and the
  // player's own. Signed out, the answer is a failure saying so, given at once.
  void LoadBoard(std::string_view entry, int topCount, std::function<void(engine::BoardScores)> done);
  // The player's achievements with their progress; also kept as loadedAchievements. Signed
  // out, the answer is a failure saying so, given at once.
  void LoadAchievementList(std::function<void(engine::AchievementList)> done);
  // The platform's id of an entry (GPIds); the entry itself when the configuration lacks it.
  static std::string PlatformId(std::string_view entry);

  // "h:mm:ss.ff" in seconds; 0 for any other text. "0:01:35.25" is 95.25.
  static float convertTimeCodeStringToFloat(const std::string& text);

  // The last problem a provider reported, empty when all went well since; the sync screen
  // shows it.
  const std::string& lastProblem() const { return lastProblem_; }

 private:
  engine::Routine RankLoader();
  engine::Routine ScoreSync();
  void DidLoadBoard(int index, const engine::BoardScores& scores);
  void ReportOverall();
  void LoadAchievements();
  void Problem(const std::string& what, const std::string& reason);

  std::string lastProblem_;
};
