/*
 * Serves Bullet's allocations from free lists, one for each power-of-two size class. Allocate
 * writes the class into a header ahead of the memory it returns, and Release reads it back to find
 * the right list. One mutex guards the lists and counters.
 */
#include "engine/physics/BulletMemoryPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

constexpr size_t kHeader = 16;  // keeps the block as aligned as malloc's
constexpr int kClasses = 16;    // 32 bytes to 1 MiB, by powers of two
constexpr size_t kSmallest = 32;
constexpr uint32_t kUnpooled = 0xFFFFFFFFu;

// Laid over the start of a free block, header included, so the link costs no extra memory but
// overwrites the stored class.
struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  std::array<size_t, kClasses> made{};  // blocks of each class asked of the heap
  size_t heapBlocks = 0;
  size_t pooledBlocks = 0;
};

// Built on first use, so it is ready even when static initialisers allocate.
Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: Bullet may free blocks during exit
  return *pool;
}

// 100 bytes round up to 128, which is 2^7; less the 5 of 32 = 2^5 that gives class 2. Sizes above
// 1 MiB are kUnpooled.
uint32_t ClassOf(size_t size) {
  const size_t rounded = std::bit_ceil(std::max(size, kSmallest));
  const auto index = static_cast<uint32_t>(std::countr_zero(rounded) - std::countr_zero(kSmallest));
  return index < kClasses ? index : kUnpooled;
}

void* Allocate(size_t size) {
  const uint32_t sizeClass = ClassOf(size);
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  char* block = nullptr;
  if (sizeClass != kUnpooled && pool.free[sizeClass]) {
    FreeBlock* taken = pool.free[sizeClass];
    pool.free[sizeClass] = taken->next;
    --pool.pooledBlocks;
    block = reinterpret_cast<char*>(taken);
  } else {
    // Pooled blocks get the full class size, so a later request of the same class fits whatever
    // size was first asked.
    const size_t payload = sizeClass == kUnpooled ? size : kSmallest << sizeClass;
    block = static_cast<char*>(std::malloc(kHeader + payload));
    if (!block) return nullptr;
    ++pool.heapBlocks;
    if (sizeClass != kUnpooled) ++pool.made[sizeClass];
  }
  *reinterpret_cast<uint32_t*>(block) = sizeClass;
  return block + kHeader;
}

// The caller must hold pool.mutex.
void PushFree(Pool& pool, uint32_t sizeClass, char* block) {
  auto* freed = reinterpret_cast<FreeBlock*>(block);
  freed->next = pool.free[sizeClass];
  pool.free[sizeClass] = freed;
  ++pool.pooledBlocks;
}

void Release(void* memory) {
  if (!memory) return;
  char* block = static_cast<char*>(memory) - kHeader;
  // Must be read before PushFree, whose link overwrites the header.
  const uint32_t sizeClass = *reinterpret_cast<uint32_t*>(block);
  // Oversized blocks go straight back to the heap; heapBlocks counts requests and does not drop.
  if (sizeClass == kUnpooled) {
    std::free(block);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  PushFree(pool, sizeClass, block);
}

// Before main, so no Bullet block is made by another allocator first.
const bool installedAtStart = (BulletMemoryPool::Install(), true);

}  // namespace

void BulletMemoryPool::Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Release);
    return true;
  }();
  (void)installed;
  (void)installedAtStart;
}

void BulletMemoryPool::Reserve(size_t size, size_t count) {
  const uint32_t sizeClass = ClassOf(size);
  if (sizeClass == kUnpooled) return;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  const size_t payload = kSmallest << sizeClass;
  // Counts blocks in use as well as free ones, so a repeated call with the same count adds
  // nothing.
  while (pool.made[sizeClass] < count) {
    auto* block = static_cast<char*>(std::malloc(kHeader + payload));
    if (!block) return;
    ++pool.heapBlocks;
    ++pool.made[sizeClass];
    PushFree(pool, sizeClass, block);
  }
}

size_t BulletMemoryPool::heapBlocks() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  return pool.heapBlocks;
}

size_t BulletMemoryPool::pooledBlocks() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  return pool.pooledBlocks;
}

}  // namespace engine
