#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/GameServicesProvider.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/RedisLink.h"
#include "engine/services/ServiceReply.h"

namespace engine {

class ServiceHub;

// Boards and achievements on a Redis server, shared by every player who uses it: one sorted set
// per board (best value only: ZADD GT for score boards, LT for time boards), a hash of progress
// per player, a hash of player names.
//
// Every report is also kept in the local provider's file, with a place in its outbox, in one
// transaction; it leaves the outbox when the server has taken it. While the server cannot be
// reached, loads are answered from the local copy (marked offline) and reports wait; when the
// connection comes back the waiting ones are sent, each once. The server's best-only rules
// make a report that was taken but not acknowledged harmless when sent again.
class RedisGameServices : public GameServicesProvider {
 public:
  struct Settings {
    RedisLink::Settings link;
    std::string keyPrefix;  // before every key, e.g. "strada:"
  };

  // "redis://HOST:PORT" (the port may be left out: 6379); nullopt with `error` set otherwise.
  static std::optional<RedisLink::Settings> ParseAddress(std::string_view address, std::string& error);

  RedisGameServices(ServiceHub& hub, std::unique_ptr<LocalGameServices> local, Settings settings);
  ~RedisGameServices() override;

  std::string description() const override;
  void SignIn(std::function<void(ServiceStatus)> done) override;
  bool isSignedIn() const override { return local_->isSignedIn(); }
  void SubmitScore(std::string_view board, int64_t value, std::function<void(ServiceStatus)> done) override;
  void LoadScores(std::string_view board, int topCount, std::function<void(BoardScores)> done) override;
  void ReportAchievement(std::string_view id, double percent, std::function<void(ServiceStatus)> done) override;
  void LoadAchievements(std::function<void(AchievementList)> done) override;

  bool connected() const { return connected_; }  // as the link last told
  size_t waitingReports() { return local_->database().Queued().size(); }

 private:
  using StatusReply = std::shared_ptr<ServiceReply<ServiceStatus>>;

  void OnLinkState(bool connected, const std::string& problem);
  void SendWaitingReports();
  void Send(const QueuedReport& report, StatusReply reply);
  void Sent(int64_t seq, const RedisValue& result, bool broken);
  std::string BoardKey(std::string_view board) const;
  std::string AchievementsKey() const;
  std::string PlayersKey() const;
  // Runs `then` on the main thread if this provider still exists.
  void OnMain(std::function<void()> then);

  ServiceHub& hub_;
  std::unique_ptr<LocalGameServices> local_;
  Settings settings_;
  bool connected_ = false;
  std::set<int64_t> inFlight_;  // outbox entries sent and not answered yet
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  RedisLink link_;  // last: its thread stops before the rest goes
};

}  // namespace engine
