#pragma once
#include <functional>

#include "engine/services/Advert.h"

namespace engine {

// Where the embedded advert provider shows its adverts: a full-screen card that the player may
// close. `closed` gets whether the card stayed up for all its seconds.
class AdvertScreen {
 public:
  virtual ~AdvertScreen() = default;
  virtual void Present(AdvertKind kind, float seconds, std::function<void(bool watchedToEnd)> closed) = 0;
};

}  // namespace engine
