/*
 * Queues calls from any thread, runs them on the main thread, then expires replies whose time is
 * up. That order lets an answer already posted win over a deadline passed in the same frame. Hubs
 * are chained through previous_, so Current falls back to the older hub when the newest goes.
 */
#include "engine/services/ServiceHub.h"

#include <algorithm>

namespace engine {

namespace {
ServiceHub* current = nullptr;
}

ServiceHub::ServiceHub() : previous_(current) { current = this; }

ServiceHub::~ServiceHub() {
  if (current == this) current = previous_;
}

ServiceHub* ServiceHub::Current() { return current; }

void ServiceHub::SetProviders(GameServicesProvider* games, AdvertProvider* adverts) {
  games_ = games;
  adverts_ = adverts;
}

void ServiceHub::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(call));
}

void ServiceHub::Watch(const std::shared_ptr<PendingReply>& reply, float seconds) {
  const auto wait = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<float>(seconds));
  deadlines_.push_back({WallClock::now() + wait, reply});
}

void ServiceHub::BeginFrame() { DeliverPending(); }

void ServiceHub::DeliverPending() {
  RunPosted();
  ExpireOverdue();
}

void ServiceHub::RunPosted() {
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and lets a running call Post without locking mutex_ twice.
    running_.swap(posted_);
  }
  // A call may post again; that waits for the next frame.
  for (std::function<void()>& call : running_) call();
  running_.clear();
}

void ServiceHub::ExpireOverdue() {
  const WallClock::time_point now = WallClock::now();
  // Collected first because Expire runs callbacks, and one that calls Expect would grow deadlines_
  // while erase_if walks it.
  std::vector<std::shared_ptr<PendingReply>> overdue;
  std::erase_if(deadlines_, [&](const Deadline& d) {
    std::shared_ptr<PendingReply> reply = d.reply.lock();
    if (!reply || reply->answered()) return true;
    if (d.due > now) return false;
    overdue.push_back(std::move(reply));
    return true;
  });
  for (const std::shared_ptr<PendingReply>& reply : overdue) reply->Expire();
}

void ServiceHub::Shutdown() {
  std::lock_guard lock(mutex_);
  posted_.clear();
  deadlines_.clear();
}

}  // namespace engine
