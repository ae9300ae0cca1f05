/*
 * Stores players, best scores, achievement progress and an outbox of reports waiting to be sent in
 * one SQLite file. Open checks or creates the file, prepares the statements and loads the local
 * player, and hands out an object only if all of that worked. Reports are written through
 * InTransaction, so a best value and its outbox row land together; a failed write returns false or
 * zero with the reason in lastError_. The connection is opened without SQLite's mutex, so only one
 * thread at a time may use it.
 */
#include "engine/services/ServicesDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace {

// "STSV": marks a file as our services file.
constexpr int kApplicationId = 0x53545356;
constexpr int kSchemaVersion = 1;

// One transaction creates the tables and the file's mark, so an interrupted start leaves no
// half-made schema. AUTOINCREMENT keeps a deleted outbox seq from being handed out again, so a
// late Unqueue cannot remove a newer report.
std::string CreateSchemaSql() {
  return std::string("BEGIN;") +
         "CREATE TABLE local_player (id TEXT NOT NULL, name TEXT NOT NULL);"
         "CREATE TABLE players (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL) WITHOUT ROWID;"
         "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL,"
         " PRIMARY KEY (board, player)) WITHOUT ROWID;"
         "CREATE TABLE achievements (player TEXT NOT NULL, id TEXT NOT NULL, percent REAL NOT NULL,"
         " PRIMARY KEY (player, id)) WITHOUT ROWID;"
         "CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,"
         " target TEXT NOT NULL, score INTEGER NOT NULL, percent REAL NOT NULL);" +
         SqliteFile::MarkSql(kApplicationId, kSchemaVersion) + "COMMIT;";
}

// Names all five tables, so it compiles only when each exists; LIMIT 0 makes it return no rows.
constexpr const char* kProbeSql =
    "SELECT 1 FROM local_player, players, scores, achievements, outbox LIMIT 0";

// Ties go the way the shared server orders them: by player id, descending on score boards.
constexpr const char* kTopHigh =
    "SELECT s.player, coalesce(p.name, s.player), s.value FROM scores s LEFT JOIN players p ON p.id = s.player"
    " WHERE s.board = ?1 ORDER BY s.value DESC, s.player DESC LIMIT ?2";
constexpr const char* kTopLow =
    "SELECT s.player, coalesce(p.name, s.player), s.value FROM scores s LEFT JOIN players p ON p.id = s.player"
    " WHERE s.board = ?1 ORDER BY s.value ASC, s.player ASC LIMIT ?2";
// Counts the entries ahead of a player, with the same tie rule as kTopHigh; the two must change
// together or rank and list disagree. With a and b both at 900, b is listed first; for a the count
// is 1, giving rank 2.
constexpr const char* kRankHigh =
    "SELECT count(*) FROM scores WHERE board = ?1 AND (value > ?2 OR (value = ?2 AND player > ?3))";
constexpr const char* kRankLow =
    "SELECT count(*) FROM scores WHERE board = ?1 AND (value < ?2 OR (value = ?2 AND player < ?3))";

void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its size because fetching may convert the column. A NULL column gives
// a null pointer and size 0, hence an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Zero padding makes each id 16 hex digits, which with the terminator fits the buffer.
std::string RandomPlayerId() {
  std::random_device device;
  std::uniform_int_distribution<uint64_t> draw;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(draw(device)));
  return text;
}

// An id starting "3fa9" gives "PLAYER 3FA9".
std::string PlayerNameFor(const std::string& id) {
  std::string name = "PLAYER " + id.substr(0, 4);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

}  // namespace

void ServicesDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Statements are finalized before the close, since sqlite3_close refuses a connection that still
// has some. The checkpoint moves the write-ahead log into the main file and empties it.
ServicesDatabase::~ServicesDatabase() {
  for (Statement* s : {&upsertPlayer_, &keepHigher_, &keepLower_, &topHigh_, &topLow_, &rankHigh_, &rankLow_, &entry_,
                       &raise_, &percent_, &enqueue_, &queued_, &unqueue_}) {
    s->reset();
  }
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(db_);
}

ServicesDatabase::Opened ServicesDatabase::Open(const std::filesystem::path& file) {
  for (int attempt = 0;; ++attempt) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before rc is looked at, because SQLite usually hands back a handle even when opening
    // fails, and it must still be closed.
    std::unique_ptr<ServicesDatabase> database(new ServicesDatabase(db));
    if (rc != SQLITE_OK) return {nullptr, std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
    // A second connection (a shared-board test's rival) may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    const SqliteFile::Verdict verdict = SqliteFile::Inspect(db, kApplicationId, kProbeSql);
    if (verdict.notOurs && attempt == 0) {
      // Closes the file before it is moved; the second pass then creates a new one. The attempt
      // test limits this to one move.
      database.reset();
      std::filesystem::path aside;
      std::string error;
      if (!SqliteFile::MoveAside(file, aside, error)) return {nullptr, error};
      Log::Warning(file.string() + " is not a valid game services file (" + verdict.problem + "); moved it to " +
                   aside.string() + " and starting with empty leaderboards and achievements");
      continue;
    }
    if (!verdict.problem.empty()) return {nullptr, verdict.problem};
    std::string problem;
    if (!SqliteFile::ConfigureJournal(db, problem)) return {nullptr, problem};
    // The tables must exist before Prepare, whose statements name them.
    if (verdict.isNew && !database->Exec(CreateSchemaSql().c_str())) return {nullptr, database->lastError()};
    if (!database->Prepare() || !database->LoadLocalPlayer()) return {nullptr, database->lastError()};
    return {std::move(database), {}};
  }
}

bool ServicesDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

bool ServicesDatabase::Prepare() {
  const auto prepare = [this](Statement& out, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    out.reset(statement);
    return ok;
  };
  // The chain stops at the first failure, so Fail still reads that statement's error. The upserts
  // keep the best value inside SQL: with 700 stored, a report of 500 leaves 700 on a score board
  // and 500 on a time board.
  const bool ok =
      prepare(upsertPlayer_, "INSERT INTO players (id, name) VALUES (?1, ?2) ON CONFLICT (id) DO UPDATE SET name = ?2") &&
      prepare(keepHigher_,
              "INSERT INTO scores (board, player, value) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (board, player) DO UPDATE SET value = max(value, excluded.value)") &&
      prepare(keepLower_,
              "INSERT INTO scores (board, player, value) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (board, player) DO UPDATE SET value = min(value, excluded.value)") &&
      prepare(topHigh_, kTopHigh) && prepare(topLow_, kTopLow) && prepare(rankHigh_, kRankHigh) &&
      prepare(rankLow_, kRankLow) &&
      prepare(entry_,
              "SELECT s.player, coalesce(p.name, s.player), s.value FROM scores s LEFT JOIN players p ON p.id = s.player"
              " WHERE s.board = ?1 AND s.player = ?2") &&
      prepare(raise_,
              "INSERT INTO achievements (player, id, percent) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (player, id) DO UPDATE SET percent = max(percent, excluded.percent)") &&
      prepare(percent_, "SELECT percent FROM achievements WHERE player = ?1 AND id = ?2") &&
      prepare(enqueue_, "INSERT INTO outbox (kind, target, score, percent) VALUES (?1, ?2, ?3, ?4)") &&
      prepare(queued_, "SELECT seq, kind, target, score, percent FROM outbox ORDER BY seq") &&
      prepare(unqueue_, "DELETE FROM outbox WHERE seq = ?1");
  return ok || Fail();
}

// The first open draws an id and stores it; later opens read it back, so the player keeps the same
// identity.
bool ServicesDatabase::LoadLocalPlayer() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT id, name FROM local_player LIMIT 1", -1, &select, nullptr) != SQLITE_OK) {
    return Fail();
  }
  if (sqlite3_step(select) == SQLITE_ROW) {
    localId_ = ColumnText(select, 0);
    localName_ = ColumnText(select, 1);
  }
  sqlite3_finalize(select);
  if (!localId_.empty()) return true;
  localId_ = RandomPlayerId();
  localName_ = PlayerNameFor(localId_);
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO local_player (id, name) VALUES (?1, ?2)", -1, &insert, nullptr) != SQLITE_OK) {
    return Fail();
  }
  sqlite3_bind_text(insert, 1, localId_.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, 2, localName_.c_str(), -1, SQLITE_TRANSIENT);
  const bool ok = Step(insert);
  sqlite3_finalize(insert);
  return ok;
}

bool ServicesDatabase::Step(sqlite3_stmt* statement) { return SqliteFile::Step(db_, statement, lastError_); }

// Must follow the failing call directly, as sqlite3_errmsg describes only the latest one.
// Returning false lets callers write `|| Fail()`.
bool ServicesDatabase::Fail() {
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

// `write` returns nonzero to commit and 0 to roll back. IMMEDIATE takes the write lock at the
// start, so waiting for another connection happens here and not between the writes.
template <class Write>
int64_t ServicesDatabase::InTransaction(Write write) {
  if (!Exec("BEGIN IMMEDIATE")) return 0;
  const int64_t result = write();
  if (result != 0 && Exec("COMMIT")) return result;
  // Saved because a failing ROLLBACK would overwrite the reason that matters.
  const std::string error = lastError_;
  Exec("ROLLBACK");
  lastError_ = error;
  return 0;
}

// Two writes that belong together, so callers wrap this in InTransaction. The name is refreshed
// even when the value does not beat the stored one.
bool ServicesDatabase::WriteBest(std::string_view board, BoardKind kind, std::string_view player, std::string_view name,
                                 int64_t value) {
  sqlite3_stmt* upsertPlayer = upsertPlayer_.get();
  Bind(upsertPlayer, 1, player);
  Bind(upsertPlayer, 2, name);
  if (!Step(upsertPlayer)) return false;
  sqlite3_stmt* keep = kind == BoardKind::Time ? keepLower_.get() : keepHigher_.get();
  Bind(keep, 1, board);
  Bind(keep, 2, player);
  sqlite3_bind_int64(keep, 3, value);
  return Step(keep);
}

// Progress is held to 0..100 and never falls: 120 is stored as 100, and 40 after 60 leaves 60.
bool ServicesDatabase::WriteAchievement(std::string_view player, std::string_view id, double percent) {
  sqlite3_stmt* raise = raise_.get();
  Bind(raise, 1, player);
  Bind(raise, 2, id);
  sqlite3_bind_double(raise, 3, std::clamp(percent, 0.0, 100.0));
  return Step(raise);
}

// Returns the new row's seq, which starts at 1, so 0 is free to mean failure and InTransaction can
// use the result as it is.
int64_t ServicesDatabase::Enqueue(QueuedReport::Kind kind, std::string_view target, int64_t score, double percent) {
  sqlite3_stmt* enqueue = enqueue_.get();
  sqlite3_bind_int(enqueue, 1, static_cast<int>(kind));
  Bind(enqueue, 2, target);
  sqlite3_bind_int64(enqueue, 3, score);
  sqlite3_bind_double(enqueue, 4, percent);
  return Step(enqueue) ? sqlite3_last_insert_rowid(db_) : 0;
}

bool ServicesDatabase::KeepBest(std::string_view board, BoardKind kind, std::string_view player, std::string_view name,
                                int64_t value) {
  return InTransaction([&]() -> int64_t { return WriteBest(board, kind, player, name, value) ? 1 : 0; }) != 0;
}

bool ServicesDatabase::RaiseAchievement(std::string_view player, std::string_view id, double percent) {
  return InTransaction([&]() -> int64_t { return WriteAchievement(player, id, percent) ? 1 : 0; }) != 0;
}

// The queue gets the reported value, not the best: with 900 stored, a report of 700 leaves 900 in
// scores and puts 700 in the outbox. If either write fails, neither stays.
int64_t ServicesDatabase::KeepScoreAndQueue(std::string_view board, BoardKind kind, std::string_view player,
                                            std::string_view name, int64_t value) {
  return InTransaction([&]() -> int64_t {
    if (!WriteBest(board, kind, player, name, value)) return 0;
    return Enqueue(QueuedReport::Kind::Score, board, value, 0.0);
  });
}

int64_t ServicesDatabase::RaiseAchievementAndQueue(std::string_view player, std::string_view id, double percent) {
  return InTransaction([&]() -> int64_t {
    if (!WriteAchievement(player, id, percent)) return 0;
    return Enqueue(QueuedReport::Kind::Achievement, id, 0, percent);
  });
}

// Expects the columns player, name, value in that order. Ranks follow row order: with firstRank 1
// the third row gets 1 + 2 = 3.
std::vector<BoardEntry> ServicesDatabase::ReadEntries(sqlite3_stmt* statement, BoardKind kind, int firstRank) {
  std::vector<BoardEntry> entries;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    BoardEntry entry;
    entry.playerId = ColumnText(statement, 0);
    entry.playerName = ColumnText(statement, 1);
    entry.value = sqlite3_column_int64(statement, 2);
    entry.formattedValue = FormatBoardValue(kind, entry.value);
    entry.rank = firstRank + static_cast<int>(entries.size());
    entries.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) Fail();
  // An unreset SELECT would keep its read transaction open and hold back checkpoints.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return entries;
}

std::vector<BoardEntry> ServicesDatabase::Top(std::string_view board, BoardKind kind, int count) {
  sqlite3_stmt* top = kind == BoardKind::Time ? topLow_.get() : topHigh_.get();
  Bind(top, 1, board);
  // SQLite takes a negative LIMIT as no limit, so -1 is raised to 0 and gives no rows.
  sqlite3_bind_int(top, 2, std::max(count, 0));
  return ReadEntries(top, kind, 1);
}

// Reads the entry with a placeholder rank of 0, then counts who is ahead of its value: two ahead
// gives rank 3. `kind` must match the board, as it picks the direction.
std::optional<BoardEntry> ServicesDatabase::EntryOf(std::string_view board, BoardKind kind, std::string_view player) {
  sqlite3_stmt* entry = entry_.get();
  Bind(entry, 1, board);
  Bind(entry, 2, player);
  std::vector<BoardEntry> found = ReadEntries(entry, kind, 0);
  if (found.empty()) return std::nullopt;
  sqlite3_stmt* rank = kind == BoardKind::Time ? rankLow_.get() : rankHigh_.get();
  Bind(rank, 1, board);
  sqlite3_bind_int64(rank, 2, found.front().value);
  Bind(rank, 3, player);
  const int ahead = sqlite3_step(rank) == SQLITE_ROW ? sqlite3_column_int(rank, 0) : 0;
  sqlite3_reset(rank);
  sqlite3_clear_bindings(rank);
  found.front().rank = ahead + 1;
  return found.front();
}

// A player without a row for this achievement has 0 percent.
double ServicesDatabase::AchievementPercent(std::string_view player, std::string_view id) {
  sqlite3_stmt* percent = percent_.get();
  Bind(percent, 1, player);
  Bind(percent, 2, id);
  const double value = sqlite3_step(percent) == SQLITE_ROW ? sqlite3_column_double(percent, 0) : 0.0;
  sqlite3_reset(percent);
  sqlite3_clear_bindings(percent);
  return value;
}

// Oldest first, as full copies with the statement reset, so a caller may Unqueue entries while
// walking the result.
std::vector<QueuedReport> ServicesDatabase::Queued() {
  std::vector<QueuedReport> reports;
  sqlite3_stmt* queued = queued_.get();
  while (sqlite3_step(queued) == SQLITE_ROW) {
    QueuedReport report;
    report.seq = sqlite3_column_int64(queued, 0);
    // A stored kind other than 1 reads back as Score.
    report.kind = sqlite3_column_int(queued, 1) == 1 ? QueuedReport::Kind::Achievement : QueuedReport::Kind::Score;
    report.target = ColumnText(queued, 2);
    report.score = sqlite3_column_int64(queued, 3);
    report.percent = sqlite3_column_double(queued, 4);
    reports.push_back(std::move(report));
  }
  sqlite3_reset(queued);
  return reports;
}

// A seq that is already gone matches no row, so repeating the call changes nothing.
bool ServicesDatabase::Unqueue(int64_t seq) {
  sqlite3_bind_int64(unqueue_.get(), 1, seq);
  return Step(unqueue_.get());
}

}  // namespace engine
