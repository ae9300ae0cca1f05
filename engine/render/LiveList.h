#pragma once
#include <algorithm>
#include <span>
#include <vector>

namespace engine {

// The enabled components of one kind, for systems that visit them every frame without
// walking the scene. Members join in OnEnable and leave in OnDisable; removal swaps the
// last member into the hole, so it costs O(1). T keeps its slot in
// `RuntimeState<int, -1> liveIndex_` (a copy is in no list) and befriends LiveList<T>.
template <class T>
class LiveList {
 public:
  // A member of T that keeps room in the list for every T that exists, enabled or not, so one
  // that wakes mid-run (a pooled wreck's sparks) never grows the list.
  class Room {
   public:
    Room() { Of().Grow(); }
    Room(const Room&) : Room() {}
    Room& operator=(const Room&) { return *this; }
    ~Room() { --Of().room_; }
  };

  static LiveList& Of() {
    static LiveList list;
    return list;
  }

  void Add(T& item) {
    if (item.liveIndex_ >= 0) return;
    item.liveIndex_ = static_cast<int>(items_.size());
    items_.push_back(&item);
  }

  void Remove(T& item) {  // idempotent
    const int index = item.liveIndex_;
    if (index < 0) return;
    T* last = items_.back();
    items_[static_cast<size_t>(index)] = last;
    last->liveIndex_ = index;
    items_.pop_back();
    item.liveIndex_ = -1;
  }

  std::span<T* const> items() const { return items_; }
  size_t size() const { return items_.size(); }
  size_t capacity() const { return items_.capacity(); }

 private:
  void Grow() {
    if (++room_ > items_.capacity()) items_.reserve(std::max(room_, 2 * items_.capacity()));
  }

  std::vector<T*> items_;
  size_t room_ = 0;  // members that exist
};

}  // namespace engine
