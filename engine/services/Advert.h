#pragma once
#include <functional>
#include <string>

namespace engine {

enum class AdvertKind { Interstitial, Rewarded };

// One loaded full-screen advert. Its events come on the main thread: closed when the player has
// left it, failed when it could not be shown, earned (rewarded adverts only) when it was watched
// to the end, before its closed event.
class Advert {
 public:
  struct Events {
    std::function<void()> closed;
    std::function<void(const std::string& reason)> failedToShow;
    std::function<void()> earnedReward;
  };

  virtual ~Advert() = default;
  virtual AdvertKind kind() const = 0;
  // Loaded, not shown yet and not destroyed: an advert shows once.
  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
  // Drops the advert; no event of it arrives afterwards. Idempotent.
  virtual void Destroy() = 0;

  Events events;
};

}  // namespace engine
