#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/services/Advert.h"
#include "engine/services/ServiceStatus.h"

namespace engine {

struct AdvertLoad {
  ServiceStatus status;
  std::shared_ptr<Advert> advert;  // set when the load succeeded
};

// An advertising platform: initialise once, then load interstitial and rewarded adverts by ad
// unit. Answers arrive on the main thread through the frame loop (ServiceHub), in a later frame
// than the call, exactly once; a load can fail (no advert for the unit, no connection).
class AdvertProvider {
 public:
  virtual ~AdvertProvider() = default;
  virtual void Initialise(std::function<void(ServiceStatus)> done) = 0;
  virtual void Load(AdvertKind kind, std::string_view unitId, std::function<void(AdvertLoad)> done) = 0;
};

}  // namespace engine
