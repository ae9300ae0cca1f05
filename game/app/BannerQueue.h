#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "game/app/BannerData.h"

// The notices waiting for the banner, oldest first. A notice waits in a slot kept from notice
// to notice: queueing copies it into the slot's texts, which keep their storage, so the run's
// notices allocate nothing; a slot is added only when more notices wait than ever before.
class BannerQueue {
 public:
  static constexpr size_t kSlots = 4;
  static constexpr size_t kTextRoom = 48;  // longer than any headline the game writes

  BannerQueue();

  void push_back(const BannerData& banner);
  const BannerData& front() const { return slots_.front(); }
  void pop_front();  // the front slot goes to the back, storage and all
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  std::span<const BannerData>::iterator begin() const { return waiting().begin(); }
  std::span<const BannerData>::iterator end() const { return waiting().end(); }

 private:
  std::span<const BannerData> waiting() const { return {slots_.data(), count_}; }

  std::vector<BannerData> slots_;
  size_t count_ = 0;
};
