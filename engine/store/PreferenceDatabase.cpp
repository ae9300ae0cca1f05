/*
 * Keeps typed preference values as rows of one SQLite table and reads them back. Open vets the
 * file in stages, from its raw bytes to its table definition, and hands out a database only once
 * the journal is configured, the table exists and the statements are prepared. LoadAll decodes
 * rows through ReadValue, the counterpart of Write, and skips those that do not fit. Changes run
 * as prepared statements between Begin and Commit, and a failure leaves its reason in lastError_.
 */
#include "engine/store/PreferenceDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/QuotedValue.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace {

// "STRD": marks a file as our store, so another program's database is never taken for one.
constexpr int kApplicationId = 0x53545244;
constexpr int kSchemaVersion = 1;
// These numbers are stored in the kind column; renumbering them would make existing rows read as
// another type or be skipped.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };
// Compared with what the file says its table is: a table of the same name without the primary
// key (so with duplicate rows) is another program's.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Table and marks are made in one transaction, so a process killed midway leaves no table without
// its marks. The table text is kTableSql itself because Open later compares the file's definition
// with that same string.
std::string CreateSchemaSql() {
  const std::string table = std::string(kTableSql) + ";";
  return "BEGIN;" + table + SqliteFile::MarkSql(kApplicationId, kSchemaVersion) + "COMMIT;";
}

// Infinities are kept; a finite value beyond a float's range is no float the store wrote.
bool FloatOf(double stored, PrefValue& out) {
  // A stored 1e39 is refused here: float ends near 3.4e38, and converting a finite double beyond
  // that range is undefined in C++.
  if (std::isfinite(stored) && std::fabs(stored) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(stored);
  return true;
}

// Expects a row selected as key, kind, value. The value column has no declared type, so SQLite
// keeps whatever storage class was written and each kind must check it. `out` is written only when
// the result is true.
bool ReadValue(sqlite3_stmt* row, PrefValue& out) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
  // Read whole, so a kind of 2^32 is not taken for 0.
  const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  // Asked before the value is read, because SQLite leaves the reported type undefined after a
  // converting column call.
  const int type = sqlite3_column_type(row, 2);
  switch (kind) {
    case kInt: {
      if (type != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      // SQLite integers have 64 bits: 3000000000 is a legal stored value, but the cast would turn
      // it into -1294967296.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      out = static_cast<int>(v);
      return true;
    }
    case kFloat:
      // SQLite keeps NaN as NULL.
      if (type == SQLITE_NULL) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      return FloatOf(sqlite3_column_double(row, 2), out);
    case kText: {
      if (type != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      // The length comes from SQLite rather than from a terminator, so text with zero bytes inside
      // returns whole.
      out = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void PreferenceDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceDatabase::~PreferenceDatabase() {
  // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while any is left,
  // and the members would otherwise be destroyed only after this body.
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  remove_.reset();
  wipe_.reset();
  sqlite3_close(db_);
}

// The file is judged before the journal setup and the schema batch touch it. notAStore tells the
// caller that moving the file aside can help; other problems, such as a read-only file, leave it
// false.
PreferenceDatabase::Opened PreferenceDatabase::Open(const std::filesystem::path& file) {
  Opened result;
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    return {nullptr, true, "not a regular file"};
  }
  if (SqliteFile::HoldsOtherBytes(file)) return {nullptr, true, "not an SQLite file"};
  sqlite3* db = nullptr;
  // One connection used from the main thread only: no SQLite mutexes needed.
  const int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before rc is examined, since SQLite usually returns a handle even when opening fails and
  // that handle must still be closed.
  std::unique_ptr<PreferenceDatabase> database(new PreferenceDatabase(db));
  if (rc != SQLITE_OK) {
    result.problem = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return result;
  }
  // SQLite may fall back to a read-only connection and still report SQLITE_OK; without this check
  // the trouble would surface only at a later write.
  if (sqlite3_db_readonly(db, "main") == 1) {
    result.problem = "the file is read-only";
    return result;
  }
  SqliteFile::Verdict verdict = SqliteFile::Inspect(db, kApplicationId, "SELECT key, kind, value FROM prefs LIMIT 0");
  if (verdict.problem.empty() && !verdict.isNew && !SqliteFile::TablesAre(db, {kTableSql})) {
    verdict = {true, "its tables are not those of a preference store", false};
  }
  if (!verdict.problem.empty()) {
    result.notAStore = verdict.notOurs;
    result.problem = verdict.problem;
    return result;
  }
  if (!SqliteFile::ConfigureJournal(db, result.problem)) return result;
  if (verdict.isNew && sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    result.problem = std::string("cannot create the preference table: ") + sqlite3_errmsg(db);
    return result;
  }
  // The statements name the prefs table, so they compile only after the schema batch has run.
  if (!database->Prepare()) {
    result.problem = database->lastError();
    return result;
  }
  result.database = std::move(database);
  return result;
}

// The chain stops at the first statement that does not compile, so the reason Fail picks up
// belongs to that one. BEGIN IMMEDIATE takes the write lock at once, so a competing writer makes
// Begin fail rather than a Write halfway through.
bool PreferenceDatabase::Prepare() {
  const auto prepare = [this](Statement& out, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    out.reset(statement);
    return ok;
  };
  if (prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK") &&
      prepare(upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)") &&
      prepare(remove_, "DELETE FROM prefs WHERE key = ?1") && prepare(wipe_, "DELETE FROM prefs")) {
    return true;
  }
  return Fail();
}

std::vector<PreferenceDatabase::Row> PreferenceDatabase::LoadAll() {
  std::vector<Row> rows;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    Log::Warning(std::string("preference store: cannot read the stored values: ") + sqlite3_errmsg(db_));
    return rows;
  }
  while (sqlite3_step(select) == SQLITE_ROW) {
    // A blob key stays a blob even in a TEXT column. Its type is noted before sqlite3_column_text
    // converts it for the warning.
    const bool textKey = sqlite3_column_type(select, 0) == SQLITE_TEXT;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    PrefValue value;
    if (textKey && ReadValue(select, value)) {
      rows.emplace_back(std::move(name), std::move(value));
    } else {
      Log::Warning("preference store: skipping the unreadable value of " + QuotedValue(name));
    }
  }
  sqlite3_finalize(select);
  return rows;
}

bool PreferenceDatabase::Step(sqlite3_stmt* statement) { return SqliteFile::Step(db_, statement, lastError_); }

// Must directly follow the failing call, because the next SQLite call on this connection can
// replace the error.
bool PreferenceDatabase::Fail() {
  lastError_ = SqliteFile::FailureReason(db_);
  return false;
}

bool PreferenceDatabase::Begin() { return Step(begin_.get()); }
// An ordinary DELETE inside the transaction, so a Rollback after a later failed Write brings the
// old rows back.
bool PreferenceDatabase::WipeAll() { return Step(wipe_.get()); }
bool PreferenceDatabase::Commit() { return Step(commit_.get()); }

void PreferenceDatabase::Rollback() {
  // Autocommit is off only inside a transaction. After a failed Begin, or an error on which SQLite
  // rolled back by itself, there is none, and ROLLBACK would fail.
  if (!sqlite3_get_autocommit(db_)) Step(rollback_.get());
}

// SQLITE_STATIC makes SQLite keep the caller's pointers without copying, so key and value must
// live until Step has run. Each branch of the upsert binds all three parameters, so nothing of an
// earlier row remains.
bool PreferenceDatabase::Write(std::string_view key, const PrefValue& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    sqlite3_bind_text(remove_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(remove_.get());
  }
  sqlite3_stmt* upsert = upsert_.get();
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 2, kInt);
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, kFloat);
    if (std::isnan(*f)) {
      // ReadValue turns a NULL of kind kFloat back into a quiet NaN, so the payload bits of the
      // original are not kept.
      sqlite3_bind_null(upsert, 3);
    } else {
      sqlite3_bind_double(upsert, 3, *f);
    }
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(upsert, 2, kText);
    sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return Step(upsert);
}

bool PreferenceDatabase::Checkpoint() {
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK || Fail();
}

}  // namespace engine
