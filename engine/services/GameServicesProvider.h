#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Achievements.h"
#include "engine/services/Leaderboards.h"
#include "engine/services/ServiceStatus.h"

namespace engine {

// What a game-services provider serves: its boards and achievements, and how long a caller
// waits for an answer.
struct GameServicesConfig {
  std::vector<BoardDefinition> boards;
  std::vector<std::string> achievements;
  float replySeconds = 5.0f;  // an answer not delivered by then is delivered as "timed out"
};

// A game-services platform: sign-in, leaderboards and achievements. Every answer arrives on the
// main thread, through the frame loop (ServiceHub), in a later frame than the call, exactly once:
// the result, a failure, or "timed out" when it took longer than the configured reply time.
class GameServicesProvider {
 public:
  virtual ~GameServicesProvider() = default;

  virtual std::string description() const = 0;  // for messages: "local", "redis://host:port"
  virtual void SignIn(std::function<void(ServiceStatus)> done) = 0;
  virtual bool isSignedIn() const = 0;
  // Keeps the player's best value on the board: higher for score boards, lower for time boards.
  virtual void SubmitScore(std::string_view board, int64_t value, std::function<void(ServiceStatus)> done) = 0;
  // The best `topCount` entries and the player's own entry with its rank.
  virtual void LoadScores(std::string_view board, int topCount, std::function<void(BoardScores)> done) = 0;
  // Raises the achievement's progress (never lowers it); 100 completes it.
  virtual void ReportAchievement(std::string_view id, double percent, std::function<void(ServiceStatus)> done) = 0;
  virtual void LoadAchievements(std::function<void(AchievementList)> done) = 0;
};

}  // namespace engine
