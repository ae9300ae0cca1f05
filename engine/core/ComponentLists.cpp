/*
 * Keeps one list per frame callback plus a queue of components awaiting Start. Each component
 * stores its own index in these lists, so GoDormant can empty its slot without searching.
 * RunStarts must come before the Run passes, which skip components that have not started. Slots
 * emptied during a pass stay null until the outermost pass over that list ends.
 */
#include "engine/core/ComponentLists.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace {
// The order must match kFixed, kUpdate and kLate, which index the same lists.
constexpr uint8_t kMasks[3] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate};
constexpr int kFixed = 0;
constexpr int kUpdate = 1;
constexpr int kLate = 2;
}  // namespace

void ComponentLists::GoLive(Component& c) {
  for (int list = 0; list < 3; ++list) {
    // An index of 0 or more means it is already listed, so a repeated GoLive adds no duplicate.
    if ((c.callbacks_ & kMasks[list]) == 0 || c.listIndex_[list] >= 0) continue;
    c.listIndex_[list] = static_cast<int>(lists_[list].size());
    lists_[list].push_back(&c);
  }
  if (!c.started_ && c.startIndex_ < 0) {
    c.startIndex_ = static_cast<int>(pendingStart_.size());
    pendingStart_.push_back(&c);
  }
}

void ComponentLists::GoDormant(Component& c) {
  for (int list = 0; list < 3; ++list) {
    const int index = c.listIndex_[list];
    if (index < 0) continue;
    // Nulling the slot instead of erasing it keeps the indices of a running pass and of other
    // components valid.
    lists_[list][static_cast<size_t>(index)] = nullptr;
    c.listIndex_[list] = -1;
    holes_[list] = true;
    if (iterating_[list] == 0) Compact(list);
  }
  if (c.startIndex_ >= 0) {
    // No compaction here: RunStarts skips the null and clears the whole queue at its end.
    pendingStart_[static_cast<size_t>(c.startIndex_)] = nullptr;
    c.startIndex_ = -1;
  }
}

void ComponentLists::RunStarts() {
  // Index loop: a Start may enable components that join this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    // The slot, index and started flag are settled before Start runs, so a component that disables
    // and re-enables itself inside Start is not queued twice.
    pendingStart_[i] = nullptr;
    c->startIndex_ = -1;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

template <class Fn>
void ComponentLists::Run(int list, Fn call) {
  ++iterating_[list];
  auto& items = lists_[list];
  // The count is fixed up front, so components appended by a callback wait for the next pass.
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    // A component enabled mid-frame may already be listed while its Start is pending; it is passed
    // over until then.
    if (c && c->started_) call(*c);
  }
  if (--iterating_[list] == 0 && holes_[list]) Compact(list);
}

void ComponentLists::RunFixedUpdate() { Run(kFixed, [](Component& c) { c.FixedUpdate(); }); }
void ComponentLists::RunUpdate() { Run(kUpdate, [](Component& c) { c.Update(); }); }
void ComponentLists::RunLateUpdate() { Run(kLate, [](Component& c) { c.LateUpdate(); }); }

void ComponentLists::Compact(int list) {
  auto& items = lists_[list];
  size_t out = 0;
  for (Component* c : items) {
    if (!c) continue;
    // Survivors move down in order and must learn their new index, or a later GoDormant would
    // empty another component's slot.
    c->listIndex_[list] = static_cast<int>(out);
    items[out++] = c;
  }
  items.resize(out);
  holes_[list] = false;
}

size_t ComponentLists::liveCount(int list) const {
  return static_cast<size_t>(std::count_if(lists_[list].begin(), lists_[list].end(), [](Component* c) { return c; }));
}

}  // namespace engine
