// The sanitized build checks leaks in windowed runs too (tests/apps/ScreenshotRunTest runs the
// game and the demo scene under xvfb-run with the check on). The suppressions that make that
// possible name system libraries only, so a leak of our own code is still reported.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Allocates and forgets, in a frame of its own that is gone by the time the check looks. The
// check is conservative: a copy of the last pointer left in a register or a stack slot would
// keep that buffer reachable, so the test loses several and only the last can hide.
[[gnu::noinline]] void LoseABuffer() {
  volatile char* buffer = new char[4096];
  buffer[0] = 1;
}
#endif

TEST(LeakCheck, ALeakOfOursStillFailsWithTheBuiltInSuppressions) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only the sanitized build checks leaks";
#else
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!std::freopen("/dev/null", "w", stderr)) _exit(3);
    for (int i = 0; i < 8; ++i) LoseABuffer();
    _exit(__lsan_do_recoverable_leak_check() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the lost buffer is reported";
#endif
}

}  // namespace
