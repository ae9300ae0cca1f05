#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <vector>

#include "engine/physics/BulletMemoryPool.h"

namespace {

using engine::BulletMemoryPool;

// Blocks made ahead of time serve Bullet's asks of that size without the heap.
TEST(BulletMemoryPoolTest, ReservedBlocksServeAsksOfTheirSizeWithoutTheHeap) {
  constexpr size_t kSize = 200 * 1024;  // a size class nothing else in the game asks for
  constexpr size_t kReserved = 3;
  BulletMemoryPool::Reserve(kSize, kReserved);
  BulletMemoryPool::Reserve(kSize, kReserved);  // already made: nothing more
  const size_t made = BulletMemoryPool::heapBlocks();
  std::vector<void*> blocks;
  for (size_t i = 0; i < kReserved; ++i) blocks.push_back(btAlignedAlloc(kSize, 16));
  EXPECT_EQ(BulletMemoryPool::heapBlocks(), made);
  for (void* block : blocks) {
    ASSERT_NE(block, nullptr);
    btAlignedFree(block);
  }
}

}  // namespace
