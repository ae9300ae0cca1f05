#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What every SQLite file of ours shares: an application id marking it as ours, an integrity
// check on open, the WAL journal with synchronous=NORMAL (a commit writes the log, no fsync; a
// killed process loses nothing committed) and checkpoints only when asked.
class SqliteFile {
 public:
  SqliteFile() = delete;

  struct Verdict {
    bool notOurs = false;  // another program's file, or damaged: the caller moves it aside
    std::string problem;   // empty when the file is usable
    bool isNew = false;    // empty: the caller creates its tables
  };

  // Runs a prepared statement to its end (or first row), then resets it and clears its bindings
  // for the next use. False on an error, which is then in `lastError` (as FailureReason).
  static bool Step(sqlite3* db, sqlite3_stmt* statement, std::string& lastError);
  // Runs one statement and collects its first column as text; returns the SQLite result code.
  static int Query(sqlite3* db, const char* sql, std::vector<std::string>& firstColumn);
  // Decides whether the open file is an intact file of ours, a fresh one, or something else.
  // `probeSql` is a statement that fails unless our tables are there.
  static Verdict Inspect(sqlite3* db, int applicationId, const char* probeSql);
  static bool ConfigureJournal(sqlite3* db, std::string& problem);
  // Whether the file's tables are exactly these, each as its CREATE statement: a table of our
  // name with other columns or keys is another program's.
  static bool TablesAre(sqlite3* db, const std::vector<std::string>& createSql);
  // SQLite takes a file shorter than its header for an empty database and writes over it; true
  // for a file that has bytes, however few, but not the header.
  static bool HoldsOtherBytes(const std::filesystem::path& file);
  // Why the last call on `db` failed, in words the player can act on where there are such words:
  // "the disk is full", "the disk is read-only", "no permission to write the file", "another
  // program holds the file"; else SQLite's own.
  static std::string FailureReason(sqlite3* db);
  // The pragmas that mark a new file as ours, for its schema transaction.
  static std::string MarkSql(int applicationId, int schemaVersion);
  // Renames the file (and its log files) to an unused "<file>.corrupt-<UTC time>" name.
  static bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);
};

}  // namespace engine
