/*
 * Replaces the C allocation functions with versions that count each call and pass it on to glibc.
 * Every entry point goes through Counted, which bumps one shared atomic and, while tracing is on
 * and the budget lasts, writes a call stack to stderr. Callers read the total before and after a
 * stretch of work and take the difference.
 */
#include "CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
// glibc's own names for its allocator; calling these instead of malloc keeps the replacements from
// calling themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<uint64_t> allocations{0};
std::atomic<bool> tracing{false};
std::atomic<long> tracesLeft{-1};  // -1: not read from the environment yet
// Per thread, so an allocation made while printing a trace is counted but does not start another
// trace.
thread_local bool insideTrace = false;

long TraceBudget() {
  long left = tracesLeft.load(std::memory_order_relaxed);
  if (left >= 0) return left;
  const char* wanted = std::getenv("STRADA_BENCH_ALLOC_TRACE");
  left = wanted ? std::strtol(wanted, nullptr, 10) : 0;
  tracesLeft.store(left, std::memory_order_relaxed);
  return left;
}

void Counted(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (!tracing.load(std::memory_order_relaxed) || insideTrace || TraceBudget() <= 0) return;
  insideTrace = true;  // backtrace may allocate on its first use
  tracesLeft.fetch_sub(1, std::memory_order_relaxed);
  // A stack buffer and a plain write are used because stdio may allocate.
  char line[64];
  const int length = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", size);
  if (write(STDERR_FILENO, line, static_cast<size_t>(length)) < 0) return;
  void* frames[24];
  backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
  insideTrace = false;
}

}  // namespace

namespace CountingAllocator {

uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

void SetTracing(bool on) { tracing.store(on, std::memory_order_relaxed); }

}  // namespace CountingAllocator

extern "C" {

void* malloc(size_t size) {
  Counted(size);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Counted(count * size);
  return __libc_calloc(count, size);
}

// Counts one per call, even when the block is resized in place.
void* realloc(void* pointer, size_t size) {
  Counted(size);
  return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
  Counted(size);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Counted(size);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
  Counted(size);
  void* pointer = __libc_memalign(alignment, size);
  if (!pointer) return ENOMEM;
  *result = pointer;
  return 0;
}

}  // extern "C"
