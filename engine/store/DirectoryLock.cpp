#include "engine/store/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The holder writes its pid into the lock file; the refused process names it in its message.
std::string HolderOf(int fd) {
  char buffer[32] = {};
  const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return "another process";
  std::string pid(buffer, static_cast<size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return "another " + AppIdentity::Current().name + " process (pid " + pid + ")";
}

void WritePid(int fd) {
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    // The pid only improves the refusal message; a failed write changes nothing else.
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
}

// Never through a symbolic link, which would have the pid written over whatever it names. A
// link in the lock file's place is replaced: the lock file holds nothing but the pid.
int OpenLockFile(const std::filesystem::path& file) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
  const int fd = open(file.c_str(), kFlags, 0644);
  if (fd >= 0 || errno != ELOOP) return fd;
  if (unlink(file.c_str()) != 0) return -1;
  Log::Warning("the lock file " + file.string() + " was a symbolic link; replaced it with a plain file");
  return open(file.c_str(), kFlags | O_EXCL, 0644);
}

}  // namespace

DirectoryLock::~DirectoryLock() { close(fd_); }

std::unique_ptr<DirectoryLock> DirectoryLock::Acquire(const std::filesystem::path& dir, std::string& error) {
  const std::filesystem::path file = dir / kFileName;
  const int fd = OpenLockFile(file);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    error = cause == EWOULDBLOCK ? "the data directory " + dir.string() + " is in use by " + HolderOf(fd) +
                                       "; close it or choose another data directory"
                                 : "cannot lock " + file.string() + ": " + std::strerror(cause);
    close(fd);
    return nullptr;
  }
  WritePid(fd);
  return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

}  // namespace engine
