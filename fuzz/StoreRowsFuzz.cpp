// The store's file on any rows: each record of the input is one row (key, kind, value of any
// SQLite type) written into a file with our table, then the store opens and reads it as the
// game would at start. The first byte may instead ask for the input as the whole file.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

const std::filesystem::path& FuzzDir() {
  static const std::filesystem::path dir = "/dev/shm/strada-store-fuzz-" + std::to_string(getpid());
  return dir;
}

// Reads the input as it goes; runs out as zeros.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int64_t Int64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | Byte();
    return static_cast<int64_t>(v);
  }
  std::string Text() {
    const size_t n = std::min<size_t>(Byte(), size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void BindAny(sqlite3_stmt* row, int column, Input& in) {
  switch (in.Byte() % 5) {
    case 0: sqlite3_bind_int64(row, column, in.Int64()); break;
    case 1: {
      const int64_t bits = in.Int64();
      double d = 0.0;
      std::memcpy(&d, &bits, sizeof d);
      sqlite3_bind_double(row, column, d);
      break;
    }
    case 2: {
      const std::string text = in.Text();
      sqlite3_bind_text(row, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string blob = in.Text();
      sqlite3_bind_blob(row, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(row, column);
  }
}

void WriteRows(const std::filesystem::path& file, Input& in) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA application_id = 1398035012; PRAGMA user_version = 1; PRAGMA journal_mode = WAL;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
  for (int rows = 0; !in.empty() && rows < 64; ++rows) {
    for (int column = 1; column <= 3; ++column) BindAny(insert, column, in);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  engine::Log::SetQuiet(true);
  std::filesystem::remove_all(FuzzDir());
  std::filesystem::create_directories(FuzzDir());
  const std::filesystem::path file = FuzzDir() / engine::PreferenceStore::kFileName;
  if (data[0] == 0xff) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  } else {
    Input in(data + 1, size - 1);
    WriteRows(file, in);
  }
  engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(FuzzDir());
  if (opened) {
    opened.store->KeepChangesInMemory();
    opened.store->KeyCount();
  }
  return 0;
}
