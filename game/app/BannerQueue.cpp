/*
 * Keeps the waiting notices in the first count_ slots, in order of arrival, with spare slots
 * behind them.
 */
#include "game/app/BannerQueue.h"

#include <algorithm>

BannerQueue::BannerQueue() : slots_(kSlots) {
  for (BannerData& slot : slots_) slot.Reserve(kTextRoom);
}

void BannerQueue::push_back(const BannerData& banner) {
  if (count_ == slots_.size()) {
    slots_.push_back(banner);
  } else {
    slots_[count_] = banner;
  }
  ++count_;
}

void BannerQueue::pop_front() {
  if (count_ == 0) return;
  // Only the waiting slots turn: A B C becomes B C A, and with count_ at 2 the next push_back
  // reuses A.
  std::rotate(slots_.begin(), slots_.begin() + 1, slots_.begin() + static_cast<std::ptrdiff_t>(count_));
  --count_;
}
