#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/GameServicesProvider.h"
#include "engine/services/ServicesDatabase.h"

namespace engine {

class ServiceHub;

// The embedded game services: boards and achievements of the device's own player in
// services.sqlite beside the preference store, kept across runs. Signing in always succeeds,
// as the local player. Answers come through the hub at the next frame.
class LocalGameServices : public GameServicesProvider {
 public:
  struct Opened {
    std::unique_ptr<LocalGameServices> services;
    std::string error;
  };

  // `playerId` empty: the file's own local player; another id plays a second player on the
  // same file (boards shared on one device).
  static Opened Open(ServiceHub& hub, GameServicesConfig config, const std::filesystem::path& file,
                     std::string playerId = {});

  std::string description() const override { return "local"; }
  void SignIn(std::function<void(ServiceStatus)> done) override;
  bool isSignedIn() const override { return signedIn_; }
  void SubmitScore(std::string_view board, int64_t value, std::function<void(ServiceStatus)> done) override;
  void LoadScores(std::string_view board, int topCount, std::function<void(BoardScores)> done) override;
  void ReportAchievement(std::string_view id, double percent, std::function<void(ServiceStatus)> done) override;
  void LoadAchievements(std::function<void(AchievementList)> done) override;

  // Also the fallback of a shared server's provider: the same answers, made at once.
  const BoardDefinition* FindBoard(std::string_view board) const;
  bool knowsAchievement(std::string_view id) const;
  BoardScores ScoresNow(std::string_view board, int topCount);
  AchievementList AchievementsNow();
  ServicesDatabase& database() { return *database_; }
  const std::string& playerId() const { return playerId_; }
  const std::string& playerName() const { return playerName_; }
  const GameServicesConfig& config() const { return config_; }

 private:
  LocalGameServices(ServiceHub& hub, GameServicesConfig config, std::unique_ptr<ServicesDatabase> database,
                    std::string playerId);
  template <class T>
  void Reply(std::function<void(T)> done, T value);
  ServiceStatus CheckScore(std::string_view board) const;

  ServiceHub& hub_;
  GameServicesConfig config_;
  std::unique_ptr<ServicesDatabase> database_;
  std::string playerId_;
  std::string playerName_;
  bool signedIn_ = false;
};

}  // namespace engine
