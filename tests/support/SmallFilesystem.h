#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// A real full disk for a test: runs `body` in a child process that mounts a fresh tmpfs of
// `bytes` on `dir` in a mount namespace of its own (so nothing outside the child sees it) and
// returns the child's exit code. Nullopt when this machine lets no test mount (not root, no
// namespaces): the test then skips.
inline std::optional<int> InSmallFilesystem(const std::filesystem::path& dir, size_t bytes,
                                            const std::function<int()>& body) {
  constexpr int kCannotMount = 77;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const std::string size = "size=" + std::to_string(bytes);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, size.c_str()) != 0) {
      _exit(kCannotMount);
    }
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return -1;  // the child died
  if (WEXITSTATUS(status) == kCannotMount) return std::nullopt;
  return WEXITSTATUS(status);
}

// Fills the filesystem holding `dir` to the last byte; returns the filler file.
inline std::filesystem::path FillDisk(const std::filesystem::path& dir) {
  const std::filesystem::path filler = dir / "filler";
  std::FILE* f = std::fopen(filler.c_str(), "wb");
  static const char block[4096] = {};
  if (f) {
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, f) == 1) {
    }
    std::fclose(f);
  }
  return filler;
}
