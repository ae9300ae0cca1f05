#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One stored value. std::monostate marks a key deleted since the last commit.
using PrefValue = std::variant<std::monostate, int, float, std::string>;

// The SQLite file behind the preference store: one table of (key, kind, value) rows in WAL
// mode with synchronous=NORMAL, so a commit costs a write to the log and no fsync, and a
// killed process loses nothing that was committed. The log is folded into the file only on
// an explicit Checkpoint, never by SQLite on its own.
class PreferenceDatabase {
 public:
  struct Opened {
    std::unique_ptr<PreferenceDatabase> database;
    bool notAStore = false;  // the file holds something else: the caller moves it aside
    std::string problem;     // set whenever database is null
  };
  using Row = std::pair<std::string, PrefValue>;

  ~PreferenceDatabase();
  PreferenceDatabase(const PreferenceDatabase&) = delete;
  PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

  // Opens the store file, creating it when absent or empty, and checks it is ours and intact:
  // anything else there (bytes that are no SQLite file however few, a directory, another
  // program's database, a table of our name that is not ours) is reported as notAStore.
  static Opened Open(const std::filesystem::path& file);

  // Every readable row; a row whose key is not a text, whose kind is not one of ours or whose
  // value does not fit its kind is skipped with a warning and stays in the file untouched.
  std::vector<Row> LoadAll();

  // A transaction: Begin, any WipeAll and Write calls, then Commit (or Rollback on failure).
  // Each returns false on failure, with lastError() saying why.
  bool Begin();
  bool WipeAll();
  bool Write(std::string_view key, const PrefValue& value);  // monostate deletes the key
  bool Commit();
  void Rollback();
  // Folds the write-ahead log into the file and truncates the log; costs an fsync.
  bool Checkpoint();

  // Why the last call failed, as SqliteFile::FailureReason says it ("the disk is full").
  const std::string& lastError() const { return lastError_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit PreferenceDatabase(sqlite3* db) : db_(db) {}
  bool Prepare();
  bool Step(sqlite3_stmt* statement);
  bool Fail();

  sqlite3* db_;
  Statement begin_, commit_, rollback_, upsert_, remove_, wipe_;
  std::string lastError_;
};

}  // namespace engine
