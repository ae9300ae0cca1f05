#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The application-wide link to the game-services platform (sign-in, scores, achievements).
// No platform is connected yet, so the player is never signed in and reports are dropped the
// way they are for a signed-out player.
class GPManager : public engine::Component {
 public:
  static GPManager* Instance;
  // Every achievement report as it arrives, sent or dropped (the run report lists them).
  static engine::Event<std::string_view, double> OnAchievementReported;

  void Awake() override;  // the first instance stays across scenes; later ones destroy themselves
  void OnDestroy() override;

  bool IsUserAuthenticated() const;
  // Logs "ERROR: user not authenticated" and drops the report while signed out.
  void ReportAchievementProgress(std::string_view achievementId, double progress);
  // Sends a value to a leaderboard; while signed out nothing is sent or kept for later.
  void ReportScore(std::string_view leaderboardId, int64_t value);
};
