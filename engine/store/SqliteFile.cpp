/*
 * Judges whether an SQLite file is this program's own and intact, sets up its journal and moves a
 * rejected file aside. The caller owns the connection and drives the steps: HoldsOtherBytes()
 * belongs before SQLite first writes, then Inspect(), and MoveAside() on a notOurs verdict.
 * FailureReason() reads the connection's latest error, so later calls can overwrite what it
 * reports.
 */
#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool MeansNotOurs(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteFile::Verdict Failure(sqlite3* db, int rc, const std::string& what) {
  if (MeansNotOurs(rc)) return {true, what + ": " + sqlite3_errmsg(db), false};
  return {false, SqliteFile::FailureReason(db), false};  // the disk or the system, not the file: nothing is moved
}

// The first bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

bool SqliteFile::Step(sqlite3* db, sqlite3_stmt* statement, std::string& lastError) {
  const int rc = sqlite3_step(statement);
  // SQLite refuses new bindings on a statement that was stepped and not reset; the reset also ends
  // the read of one that stopped at a row.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  lastError = FailureReason(db);
  return false;
}

// Rows are appended, so callers clear the vector between queries. A failed prepare skips the loop
// and leaves a null statement, which sqlite3_finalize accepts.
int SqliteFile::Query(sqlite3* db, const char* sql, std::vector<std::string>& firstColumn) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    firstColumn.emplace_back(text ? text : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteFile::Verdict SqliteFile::Inspect(sqlite3* db, int applicationId, const char* probeSql) {
  std::vector<std::string> rows;
  if (int rc = Query(db, "PRAGMA quick_check", rows); rc != SQLITE_OK) return Failure(db, rc, "unreadable");
  if (rows.empty() || rows.front() != "ok") return {true, "damaged: " + (rows.empty() ? "" : rows.front()), false};
  rows.clear();
  if (int rc = Query(db, "PRAGMA application_id", rows); rc != SQLITE_OK) return Failure(db, rc, "unreadable");
  const bool ours = !rows.empty() && rows.front() == std::to_string(applicationId);
  rows.clear();
  if (int rc = Query(db, "SELECT count(*) FROM sqlite_master", rows); rc != SQLITE_OK) {
    return Failure(db, rc, "unreadable");
  }
  const bool empty = !rows.empty() && rows.front() == "0";
  // A fresh database does not carry our id either, so it has to be let through before the next
  // check calls it foreign.
  if (!ours && empty) return {false, "", true};
  if (!ours) return {true, "an SQLite database of another program", false};
  rows.clear();
  if (int rc = Query(db, probeSql, rows); rc != SQLITE_OK) {
    return {true, std::string("missing tables: ") + sqlite3_errmsg(db), false};
  }
  return {};
}

bool SqliteFile::ConfigureJournal(sqlite3* db, std::string& problem) {
  std::vector<std::string> mode;
  if (Query(db, "PRAGMA journal_mode = WAL", mode) != SQLITE_OK || mode.empty() || mode.front() != "wal") {
    problem = std::string("cannot switch to the WAL journal: ") + sqlite3_errmsg(db);
    return false;
  }
  // Checkpoints cost an fsync; they happen only when the owner asks (scene change, exit).
  if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    problem = std::string("cannot configure the journal: ") + sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Compares text and order: createSql must be sorted by name. sqlite_master also lists indexes, and
// one that SQLite makes itself for a key has a null sql, which Query() gives as an empty string.
bool SqliteFile::TablesAre(sqlite3* db, const std::vector<std::string>& createSql) {
  std::vector<std::string> rows;
  return Query(db, "SELECT sql FROM sqlite_master ORDER BY name", rows) == SQLITE_OK && rows == createSql;
}

bool SqliteFile::HoldsOtherBytes(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  char header[sizeof kSqliteHeader] = {};
  const size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  // The array counts its closing zero, so 16 bytes are compared. An empty file gives false, a
  // 10-byte file true.
  return n > 0 && (n < sizeof header || std::memcmp(header, kSqliteHeader, sizeof header) != 0);
}

std::string SqliteFile::FailureReason(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db) & 0xff;
  const bool fromTheSystem = code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_READONLY || code == SQLITE_CANTOPEN;
  // Asked for only after codes that come from the system, as it may still hold an earlier failure.
  // SQLITE_IOERR with ENOSPC thus reads as a full disk.
  const int cause = fromTheSystem ? sqlite3_system_errno(db) : 0;
  if (code == SQLITE_FULL || cause == ENOSPC || cause == EDQUOT) return "the disk is full";
  if (cause == EROFS || (code == SQLITE_READONLY && cause == 0)) return "the disk is read-only";
  if (cause == EACCES || cause == EPERM) return "no permission to write the file";
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return "another program holds the file";
  return sqlite3_errmsg(db);
}

std::string SqliteFile::MarkSql(int applicationId, int schemaVersion) {
  return "PRAGMA application_id = " + std::to_string(applicationId) +
         "; PRAGMA user_version = " + std::to_string(schemaVersion) + ";";
}

bool SqliteFile::MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::error_code ec;
  aside = base;
  // A rename can replace an existing file, so a second move within the same second takes "-2", a
  // third "-3".
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = "cannot move the invalid file " + file.string() + " aside: " + ec.message();
    return false;
  }
  // SQLite finds the logs by the database's name plus these suffixes, so they are renamed to match
  // and commits still in the log stay with the moved file.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path log = file.string() + suffix;
    if (std::filesystem::exists(log, ec)) std::filesystem::rename(log, aside.string() + suffix, ec);
  }
  return true;
}

}  // namespace engine
