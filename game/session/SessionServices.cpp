/*
 * Builds the service hub and the two providers behind it in a fixed order: service ids, hub, local
 * game services, an optional Redis provider on top of the local one, then adverts. The hub gets
 * its raw provider pointers last, when both exist, so a failure on the way returns null and the
 * half-built object takes itself down.
 */
#include "game/session/SessionServices.h"

#include "engine/core/AppIdentity.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Objects.h"
#include "engine/services/LocalAdvertProvider.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/RedisGameServices.h"
#include "engine/services/ServiceHub.h"
#include "engine/services/ServicesDatabase.h"
#include "game/app/AdvertCard.h"
#include "game/assets/Strada_ServiceIds.h"

SessionServices::SessionServices() : hub_(std::make_unique<engine::ServiceHub>()) {}

SessionServices::~SessionServices() {
  // The providers go first: a shared server's link stops before the hub it posts to.
  adverts_.reset();
  games_.reset();
}

std::unique_ptr<SessionServices> SessionServices::Open(const Options& options, std::string& error) {
  const Strada_ServiceIds* ids = nullptr;
  try {
    ids = &Strada_ServiceIds::Instance();
  } catch (const engine::AssetError& e) {
    error = e.what();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<SessionServices> services(new SessionServices());
  engine::LocalGameServices::Opened local = engine::LocalGameServices::Open(
      *services->hub_, ids->ProviderConfig(), options.dataDir / engine::ServicesDatabase::kFileName);
  if (!local.services) {
    error = local.error;
    return nullptr;
  }
  if (options.address.empty()) {
    services->games_ = std::move(local.services);
  } else {
    const auto link = engine::RedisGameServices::ParseAddress(options.address, error);
    if (!link) {
      error = "--services: " + error;
      return nullptr;
    }
    engine::RedisGameServices::Settings settings{*link, engine::AppIdentity::Current().dataFolder + ":"};
    // The local services opened above are handed to the Redis provider, so the services file has
    // to open in shared mode too.
    services->games_ = std::make_unique<engine::RedisGameServices>(*services->hub_, std::move(local.services), settings);
  }
  engine::LocalAdvertProvider::Settings adverts{ids->advertUnits(), ids->localInterstitialSeconds,
                                                ids->localRewardedSeconds};
  // Stays empty when adverts complete at once. Otherwise the card is looked up at each call, so it
  // need not exist yet when the services open.
  std::function<engine::AdvertScreen*()> card;
  if (options.advertCards) card = [] { return engine::FindObjectOfType<AdvertCard>(true); };
  services->adverts_ = std::make_unique<engine::LocalAdvertProvider>(*services->hub_, adverts, card);
  services->hub_->SetProviders(services->games_.get(), services->adverts_.get());
  return services;
}
