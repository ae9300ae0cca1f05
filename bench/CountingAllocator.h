#pragma once
#include <cstdint>

// Every heap allocation the benchmark process makes goes through malloc (operator new, Bullet's
// aligned allocator, SQLite), so replacing the C allocator's entry points counts them all, on
// every thread. Counting is always on; it costs one atomic add per allocation.
namespace CountingAllocator {

uint64_t Allocations();  // allocations made so far (malloc, calloc, realloc, aligned)

// With STRADA_BENCH_ALLOC_TRACE=N in the environment, the first N allocations made while
// tracing is on print their call stacks to stderr, to find where a steady frame allocates.
void SetTracing(bool on);

}  // namespace CountingAllocator
