/*
 * Serves boards and achievements straight from the services database for one player. Each request
 * does its work during the call, and only the answer is delayed, through Reply and the hub. The
 * ...Now methods return the same results directly, for callers that do their own delivery.
 * Requests other than SignIn fail until it has been called.
 */
#include "engine/services/LocalGameServices.h"

#include <algorithm>

#include "engine/services/ServiceHub.h"

namespace engine {

// On failure services is null and error names the file and the problem; on success error is empty.
LocalGameServices::Opened LocalGameServices::Open(ServiceHub& hub, GameServicesConfig config,
                                                  const std::filesystem::path& file, std::string playerId) {
  ServicesDatabase::Opened opened = ServicesDatabase::Open(file);
  if (!opened.database) return {nullptr, "cannot use the game services file " + file.string() + ": " + opened.problem};
  return {std::unique_ptr<LocalGameServices>(
              new LocalGameServices(hub, std::move(config), std::move(opened.database), std::move(playerId))),
          {}};
}

LocalGameServices::LocalGameServices(ServiceHub& hub, GameServicesConfig config,
                                     std::unique_ptr<ServicesDatabase> database, std::string playerId)
    : hub_(hub), config_(std::move(config)), database_(std::move(database)) {
  // The id must be settled before the name, which depends on it: the file's own player gets its
  // stored name, any other id doubles as its name.
  playerId_ = playerId.empty() ? database_->localPlayerId() : std::move(playerId);
  playerName_ = playerId_ == database_->localPlayerId() ? database_->localPlayerName() : playerId_;
}

template <class T>
void LocalGameServices::Reply(std::function<void(T)> done, T value) {
  // Without a callback only the answer is lost; the caller has already done the work.
  if (!done) return;
  // The lambda is mutable so that the value can be moved out to the callback, which means it may
  // run only once.
  hub_.Post([done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); });
}

// The pointer refers into config_, so it lives as long as this object; null means the board is not
// configured.
const BoardDefinition* LocalGameServices::FindBoard(std::string_view board) const {
  for (const BoardDefinition& definition : config_.boards) {
    if (definition.id == board) return &definition;
  }
  return nullptr;
}

bool LocalGameServices::knowsAchievement(std::string_view id) const {
  return std::find(config_.achievements.begin(), config_.achievements.end(), id) != config_.achievements.end();
}

void LocalGameServices::SignIn(std::function<void(ServiceStatus)> done) {
  // Set during the call, so requests made before the sign-in answer arrives are already accepted.
  signedIn_ = true;
  Reply(std::move(done), ServiceStatus::Done());
}

// A good status guarantees that FindBoard finds the board, which is why SubmitScore and ScoresNow
// dereference its result unchecked.
ServiceStatus LocalGameServices::CheckScore(std::string_view board) const {
  if (!signedIn_) return ServiceStatus::Failed("not signed in");
  if (!FindBoard(board)) return ServiceStatus::Failed("unknown leaderboard '" + std::string(board) + "'");
  return ServiceStatus::Done();
}

void LocalGameServices::SubmitScore(std::string_view board, int64_t value, std::function<void(ServiceStatus)> done) {
  ServiceStatus status = CheckScore(board);
  // The status test must come first: it keeps an unknown board from being dereferenced and an
  // unsigned player from being written.
  if (status.ok && !database_->KeepBest(board, FindBoard(board)->kind, playerId_, playerName_, value)) {
    status = ServiceStatus::Failed("cannot save the score: " + database_->lastError());
  }
  Reply(std::move(done), std::move(status));
}

BoardScores LocalGameServices::ScoresNow(std::string_view board, int topCount) {
  BoardScores scores;
  scores.board = std::string(board);
  scores.status = CheckScore(board);
  // A refused request returns with the board name and the reason, but no entries.
  if (!scores.status.ok) return scores;
  const BoardKind kind = FindBoard(board)->kind;
  scores.top = database_->Top(board, kind, topCount);
  scores.player = database_->EntryOf(board, kind, playerId_);
  return scores;
}

void LocalGameServices::LoadScores(std::string_view board, int topCount, std::function<void(BoardScores)> done) {
  Reply(std::move(done), ScoresNow(board, topCount));
}

void LocalGameServices::ReportAchievement(std::string_view id, double percent,
                                          std::function<void(ServiceStatus)> done) {
  ServiceStatus status = ServiceStatus::Done();
  if (!signedIn_) {
    status = ServiceStatus::Failed("not signed in");
  } else if (!knowsAchievement(id)) {
    status = ServiceStatus::Failed("unknown achievement '" + std::string(id) + "'");
  } else if (!database_->RaiseAchievement(playerId_, id, percent)) {
    status = ServiceStatus::Failed("cannot save the achievement: " + database_->lastError());
  }
  Reply(std::move(done), std::move(status));
}

AchievementList LocalGameServices::AchievementsNow() {
  AchievementList list;
  if (!signedIn_) {
    list.status = ServiceStatus::Failed("not signed in");
    return list;
  }
  for (const std::string& id : config_.achievements) {
    const double percent = database_->AchievementPercent(playerId_, id);
    // Completion is derived from the percentage on each load: 99.9 is still open, 100 is complete.
    list.achievements.push_back({id, percent, percent >= 100.0});
  }
  return list;
}

void LocalGameServices::LoadAchievements(std::function<void(AchievementList)> done) {
  Reply(std::move(done), AchievementsNow());
}

}  // namespace engine
