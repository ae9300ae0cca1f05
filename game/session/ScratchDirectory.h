#pragma once
#include <filesystem>
#include <string>

// A fresh data directory under the system's temporary folder for a session that must not
// touch the player's (a replay, a career started afresh), removed with all it holds at the end.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& purpose);  // "replay": /tmp/strada-replay-XXXXXX
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Empty when no directory could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
