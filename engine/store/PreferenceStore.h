#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/store/PreferenceDatabase.h"

namespace engine {

class DirectoryLock;

// The key-value preference store: typed integer, float and text values in one SQLite file,
// prefs.sqlite, in a data directory that one process at a time may use.
//
// Reads and writes go to an in-memory copy, so every write is visible at once and no call
// touches the disk. What changed is committed in one transaction at the end of each frame
// (EndFrame); Flush, a scene change and exit commit too and then checkpoint the log into the
// file. A killed process therefore loses at most the frame it was in.
//
// A key keeps one type: reading it as another type gives the caller's default, and setting it
// with another type replaces it. An absent key reads the caller's default.
class PreferenceStore : public EngineSystem {
 public:
  struct Opened {
    std::unique_ptr<PreferenceStore> store;
    std::string error;  // set when store is null: print it and stop
    explicit operator bool() const { return store != nullptr; }
  };

  ~PreferenceStore() override;  // commits and checkpoints what is pending
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (creating as needed) the store in dataDir. A file that is not a valid store is
  // moved aside to prefs.sqlite.corrupt-<UTC time> with a warning and the store starts empty.
  // Fails, with a one-line reason, when another process uses the directory or it cannot be
  // created or written. The newest open store becomes Current().
  static Opened Open(const std::filesystem::path& dataDir);
  // $XDG_DATA_HOME/<AppIdentity dataFolder>, else ~/.local/share/<dataFolder>.
  static std::filesystem::path DefaultDataDir();
  // The store game code uses through Prefs; null when none is open.
  static PreferenceStore* Current();

  static constexpr const char* kFileName = "prefs.sqlite";

  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path filePath() const { return dataDir_ / kFileName; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  size_t KeyCount() const;
  // Every value held, sorted by key: what a replay of a session starts from.
  std::vector<PreferenceDatabase::Row> Values() const;
  // Commits what is pending and checkpoints; the file alone then holds every value.
  void Flush();
  // From now on changes stay in memory and the file keeps what it holds: for sessions whose
  // play must not count. Idempotent; there is no way back.
  void KeepChangesInMemory() { memoryOnly_ = true; }
  bool keepsChangesInMemory() const { return memoryOnly_; }
  bool dirty() const { return wipeAll_ || !dirty_.empty(); }
  // Empty while saving works; while commits fail (the changes stay in memory and are retried
  // every frame), why: "the disk is full", "the disk is read-only", ...
  const std::string& saveProblem() const { return saveProblem_; }
  // Raised when saving starts failing and when it works again; read saveProblem() of Current().
  // The store logs neither: telling the player is the game's part.
  static Event<> OnSaveProblemChanged;

  void EndFrame() override;           // commits when dirty; never checkpoints
  void BeforeSceneChange() override;  // Flush
  void Shutdown() override;           // Flush
  void ApplicationPaused(bool paused) override;  // Flush on the way to the background

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct Entry {
    PrefValue value;  // monostate: deleted, removed from the file at the next commit
    bool dirty = false;
  };
  using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  PreferenceStore(std::filesystem::path dataDir, std::unique_ptr<DirectoryLock> lock,
                  std::unique_ptr<PreferenceDatabase> database);
  const PrefValue* Find(std::string_view key) const;
  EntryMap::value_type& SlotFor(std::string_view key);
  void MarkDirty(EntryMap::value_type& slot);
  template <class T>
  void Set(std::string_view key, T value);
  void Commit();
  bool WriteChanges();
  void ForgetDeleted();

  std::filesystem::path dataDir_;
  std::unique_ptr<DirectoryLock> lock_;
  std::unique_ptr<PreferenceDatabase> database_;
  EntryMap entries_;
  std::vector<EntryMap::value_type*> dirty_;  // map nodes keep their address until erased
  bool wipeAll_ = false;
  bool uncheckpointed_ = false;
  std::string saveProblem_;
  bool memoryOnly_ = false;
  PreferenceStore* previous_ = nullptr;
};

}  // namespace engine
