#pragma once
#include <cstddef>

namespace engine {

// Bullet allocates and frees small blocks all through a run: broadphase nodes and proxies as
// bodies come and go or settle and wake, contact algorithms for new pairs, arrays that grow.
// In a steady game these are the same few sizes over and over, so a freed block waits on the
// free list of its size class and is handed out again: the heap is only asked while the game
// grows to its largest. Installed for the whole process before main (Bullet's allocator is
// process-wide, and a block must go back to the allocator that made it).
class BulletMemoryPool {
 public:
  BulletMemoryPool() = delete;

  static void Install();        // idempotent; runs before main, callable again
  // Makes blocks of `size`'s class until `count` of them have been made, so a game that grows
  // to that many no longer asks the heap as it does.
  static void Reserve(size_t size, size_t count);
  static size_t heapBlocks();   // blocks asked of the heap so far
  static size_t pooledBlocks();  // blocks waiting on the free lists now
};

}  // namespace engine
