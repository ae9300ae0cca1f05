#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Exclusive claim on a data directory through an flock'ed lock file inside it, so that two
// processes never write the same store. The kernel drops the claim when the process dies,
// even by SIGKILL, so a crash never leaves the directory blocked.
class DirectoryLock {
 public:
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // The claim, or null with `error` saying who holds it or what failed. A second claim on
  // the same directory is refused inside one process too.
  static std::unique_ptr<DirectoryLock> Acquire(const std::filesystem::path& dir, std::string& error);

  static constexpr const char* kFileName = "prefs.lock";

 private:
  explicit DirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
