/*
 * Serves preferences from a map filled once from the database, and writes changes back in batches.
 * A setter changes the map entry and lists it in dirty_; Commit sends any pending wipe and then
 * that list through one transaction. The list is cleared only after success, so a failed save is
 * tried again with the same changes. Flush follows a commit with a checkpoint. The directory lock
 * is taken before the database is opened and held as long as the store lives.
 */
#include "engine/store/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/store/DirectoryLock.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace {

// Open stores form a chain: each remembers the one before it in previous_ and restores it when
// destroyed. This relies on stores being destroyed newest first.
PreferenceStore* current = nullptr;

// A new or deleted entry holds monostate and matches no number, so setting 0 on an absent key
// still counts as a change.
bool SameValue(const PrefValue& stored, int value) {
  const int* i = std::get_if<int>(&stored);
  return i && *i == value;
}

// Bitwise, so that -0 replaces 0 and writing the same NaN again is no change.
bool SameValue(const PrefValue& stored, float value) {
  const float* f = std::get_if<float>(&stored);
  return f && std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(value);
}

}  // namespace

Event<> PreferenceStore::OnSaveProblemChanged;

// Loaded entries start clean, so nothing read is written back. lock_ is declared before database_,
// so destruction closes the database first and releases the directory last.
PreferenceStore::PreferenceStore(std::filesystem::path dataDir, std::unique_ptr<DirectoryLock> lock,
                                 std::unique_ptr<PreferenceDatabase> database)
    : dataDir_(std::move(dataDir)), lock_(std::move(lock)), database_(std::move(database)), previous_(current) {
  for (auto& [key, value] : database_->LoadAll()) entries_.emplace(std::move(key), Entry{std::move(value)});
  current = this;
}

PreferenceStore::~PreferenceStore() {
  Flush();
  if (current == this) current = previous_;
}

// The lock comes before any look at the file: a file judged foreign is moved aside, and that must
// not happen under another process that has the store open.
PreferenceStore::Opened PreferenceStore::Open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    return {nullptr, "cannot use the data directory " + dataDir.string() + ": " +
                         (ec ? ec.message() : std::string("not a directory"))};
  }
  std::string error;
  std::unique_ptr<DirectoryLock> lock = DirectoryLock::Acquire(dataDir, error);
  if (!lock) return {nullptr, error};

  const std::filesystem::path file = dataDir / kFileName;
  PreferenceDatabase::Opened opened = PreferenceDatabase::Open(file);
  if (opened.notAStore) {
    std::filesystem::path aside;
    // A file that cannot be moved ends the attempt and stays where it is. After a move the name is
    // free, and the second open creates an empty store.
    if (!SqliteFile::MoveAside(file, aside, error)) return {nullptr, error};
    Log::Warning(file.string() + " is not a valid preference store (" + opened.problem + "); moved it to " +
                 aside.string() + " and starting with empty preferences");
    opened = PreferenceDatabase::Open(file);
  }
  if (!opened.database) return {nullptr, "cannot use the preference store " + file.string() + ": " + opened.problem};
  return {std::unique_ptr<PreferenceStore>(new PreferenceStore(dataDir, std::move(lock), std::move(opened.database))),
          {}};
}

std::filesystem::path PreferenceStore::DefaultDataDir() {
  const std::string& folder = AppIdentity::Current().dataFolder;
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / folder;
  }
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. Without a user record either, the path becomes ./.local/share/
  // plus the folder, relative to the working directory.
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : ".";
  }
  return std::filesystem::path(home) / ".local" / "share" / folder;
}

PreferenceStore* PreferenceStore::Current() { return current; }

// A deleted entry stays in the map as monostate until its deletion is committed, yet readers must
// already see it as absent. The pointer leads into the map and holds only until the entry is
// changed or erased.
const PrefValue* PreferenceStore::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) return nullptr;
  return &it->second.value;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const PrefValue* value = Find(key);
  const int* i = value ? std::get_if<int>(value) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* value = Find(key);
  const float* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

// May add an entry holding monostate, which still reads as absent; callers then store a value or a
// deletion and mark it. The reference survives later insertions, since map nodes do not move.
PreferenceStore::EntryMap::value_type& PreferenceStore::SlotFor(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  return *it;
}

// The flag keeps an entry in dirty_ at most once: setting 1, 2 and 3 in one frame writes one row,
// with 3. A duplicate pointer to a deleted entry would dangle once ForgetDeleted erased it.
void PreferenceStore::MarkDirty(EntryMap::value_type& slot) {
  if (slot.second.dirty) return;
  slot.second.dirty = true;
  dirty_.push_back(&slot);
}

// An equal value returns before MarkDirty, so setting the same number every frame starts no
// transaction.
template <class T>
void PreferenceStore::Set(std::string_view key, T value) {
  auto& slot = SlotFor(key);
  if (SameValue(slot.second.value, value)) return;
  slot.second.value = value;
  MarkDirty(slot);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto& slot = SlotFor(key);
  if (auto* text = std::get_if<std::string>(&slot.second.value)) {
    if (*text == value) return;
    text->assign(value);  // keeps the buffer when the text fits
  } else {
    slot.second.value = std::string(value);
  }
  MarkDirty(slot);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  // A key the map does not hold may still sit in the file as an unreadable row: delete it too.
  auto& slot = SlotFor(key);
  slot.second.value = std::monostate{};
  MarkDirty(slot);
}

// dirty_ points into entries_, so the two are cleared together. Changes made afterwards are
// written after the wipe: set a, DeleteAll, set b leaves only b in the file.
void PreferenceStore::DeleteAll() {
  entries_.clear();
  dirty_.clear();
  wipeAll_ = true;
}

// entries_.size() would also count keys whose deletion is not yet committed.
size_t PreferenceStore::KeyCount() const {
  size_t count = 0;
  for (const auto& [key, entry] : entries_) count += std::holds_alternative<std::monostate>(entry.value) ? 0 : 1;
  return count;
}

std::vector<PreferenceDatabase::Row> PreferenceStore::Values() const {
  std::vector<PreferenceDatabase::Row> rows;
  rows.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) {
    if (!std::holds_alternative<std::monostate>(entry.value)) rows.emplace_back(key, entry.value);
  }
  // The map's order is unspecified; sorting gives equal contents the same list. Keys are unique,
  // so comparing them alone settles the order.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return rows;
}

void PreferenceStore::EndFrame() { Commit(); }
void PreferenceStore::BeforeSceneChange() { Flush(); }
void PreferenceStore::Shutdown() { Flush(); }

void PreferenceStore::Flush() {
  Commit();
  // Commit returns nothing, so its outcome is read from the state. With a save problem the changes
  // are still only in memory, and with nothing committed since the last checkpoint the fsync is
  // spared. A failed checkpoint leaves uncheckpointed_ set, so the next Flush tries again.
  if (!saveProblem_.empty() || !uncheckpointed_) return;
  if (database_->Checkpoint()) {
    uncheckpointed_ = false;
  } else {
    Log::Warning("preference store: checkpoint of " + filePath().string() + " failed: " + database_->lastError());
  }
}

void PreferenceStore::Commit() {
  if (memoryOnly_ || !dirty()) return;
  if (!WriteChanges()) {
    // Copied before Rollback, which may run a statement of its own and replace the reason.
    const std::string problem = database_->lastError();
    database_->Rollback();
    // Changes stay pending and are retried every frame; tell the game when the cause changes,
    // not every frame. The game says it once, where the player sees it (the notice on screen,
    // the last line of a run), so nothing is logged here.
    if (problem != saveProblem_) {
      // Stored before the event is raised, so a handler reading saveProblem() sees the new cause.
      saveProblem_ = problem;
      OnSaveProblemChanged.Invoke();
    }
    return;
  }
  if (!saveProblem_.empty()) {
    saveProblem_.clear();
    OnSaveProblemChanged.Invoke();
  }
  uncheckpointed_ = true;
  // Dropped only after a successful commit; cleared any earlier, a failed save would forget the
  // wipe and the old rows would survive the retry.
  wipeAll_ = false;
  ForgetDeleted();
}

// The wipe goes first, or it would remove the rows written beside it. A false return can leave the
// transaction open, and Commit rolls it back; dirty_ is left as it was for the retry.
bool PreferenceStore::WriteChanges() {
  if (!database_->Begin()) return false;
  if (wipeAll_ && !database_->WipeAll()) return false;
  for (const auto* slot : dirty_) {
    if (!database_->Write(slot->first, slot->second.value)) return false;
  }
  return database_->Commit();
}

// Runs only after a successful commit. Besides erasing deleted entries it resets the dirty flags;
// with a flag left set, MarkDirty would ignore later changes to that key and they would never be
// saved.
void PreferenceStore::ForgetDeleted() {
  for (auto* slot : dirty_) {
    slot->second.dirty = false;
    // Erasing frees the node slot points to, so this comes last in the loop body. The other
    // pointers in dirty_ stay valid.
    if (std::holds_alternative<std::monostate>(slot->second.value)) entries_.erase(entries_.find(slot->first));
  }
  dirty_.clear();
}

void PreferenceStore::ApplicationPaused(bool paused) {
  // A process killed while in the background never reaches Shutdown, so pending changes are saved
  // on the way there.
  if (paused) Flush();
}

}  // namespace engine
