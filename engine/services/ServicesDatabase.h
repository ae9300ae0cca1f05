#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Achievements.h"
#include "engine/services/Leaderboards.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A report kept until a shared server has taken it.
struct QueuedReport {
  enum class Kind { Score = 0, Achievement = 1 };
  int64_t seq = 0;
  Kind kind = Kind::Score;
  std::string target;  // board or achievement id
  int64_t score = 0;
  double percent = 0.0;
};

// The SQLite file of the embedded game services, services.sqlite beside the preference store:
// the local player, boards (one best value per player), achievement progress, and the reports
// waiting for a shared server. Crash safe like the store: WAL with synchronous=NORMAL, and each
// change is one transaction, so a killed process keeps every change that returned.
// Main thread only.
class ServicesDatabase {
 public:
  static constexpr const char* kFileName = "services.sqlite";

  struct Opened {
    std::unique_ptr<ServicesDatabase> database;
    std::string problem;  // set whenever database is null
  };

  ~ServicesDatabase();  // checkpoints
  ServicesDatabase(const ServicesDatabase&) = delete;
  ServicesDatabase& operator=(const ServicesDatabase&) = delete;

  // Opens (creating as needed) the file. One that is not ours or is damaged is moved aside to
  // "<file>.corrupt-<UTC time>" with a warning, and the services start afresh.
  static Opened Open(const std::filesystem::path& file);

  // The device's own player, made once with a random id.
  const std::string& localPlayerId() const { return localId_; }
  const std::string& localPlayerName() const { return localName_; }

  // Keeps the better of the stored and the given value; false on a write failure.
  bool KeepBest(std::string_view board, BoardKind kind, std::string_view player, std::string_view name,
                int64_t value);
  std::vector<BoardEntry> Top(std::string_view board, BoardKind kind, int count);
  std::optional<BoardEntry> EntryOf(std::string_view board, BoardKind kind, std::string_view player);
  // Raises the stored progress to `percent` (capped at 100); false on a write failure.
  bool RaiseAchievement(std::string_view player, std::string_view id, double percent);
  double AchievementPercent(std::string_view player, std::string_view id);

  // The outbox of a shared server: a report is queued in the same transaction that keeps it
  // locally, and leaves only when the server has it. 0 on failure.
  int64_t KeepScoreAndQueue(std::string_view board, BoardKind kind, std::string_view player, std::string_view name,
                            int64_t value);
  int64_t RaiseAchievementAndQueue(std::string_view player, std::string_view id, double percent);
  std::vector<QueuedReport> Queued();
  bool Unqueue(int64_t seq);

  const std::string& lastError() const { return lastError_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit ServicesDatabase(sqlite3* db) : db_(db) {}
  bool Prepare();
  bool LoadLocalPlayer();
  bool Exec(const char* sql);
  bool Step(sqlite3_stmt* statement);
  bool Fail();
  bool WriteBest(std::string_view board, BoardKind kind, std::string_view player, std::string_view name, int64_t value);
  bool WriteAchievement(std::string_view player, std::string_view id, double percent);
  int64_t Enqueue(QueuedReport::Kind kind, std::string_view target, int64_t score, double percent);
  template <class Write>
  int64_t InTransaction(Write write);
  std::vector<BoardEntry> ReadEntries(sqlite3_stmt* statement, BoardKind kind, int firstRank);

  sqlite3* db_;
  Statement upsertPlayer_, keepHigher_, keepLower_, topHigh_, topLow_, rankHigh_, rankLow_, entry_;
  Statement raise_, percent_, enqueue_, queued_, unqueue_;
  std::string localId_, localName_;
  std::string lastError_;
};

}  // namespace engine
