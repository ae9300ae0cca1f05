#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GameServicesProvider.h"

namespace engine {
class JsonAsset;
}

// The identifiers of the outside services, loaded on first use from
// "Strada_Assets/Strada_Services": each leaderboard and achievement entry the game names
// (GPIds) with the platform's id for it, the ad units, and how long a service answer may take.
class Strada_ServiceIds {
 public:
  static constexpr const char* kResourcePath = "Strada_Assets/Strada_Services";

  struct AdvertIds {
    std::string app;
    std::string interstitial;
    std::string rewarded;
  };
  struct Entry {
    std::string entry;  // the game's name, e.g. "leaderboard_motor_bay"
    std::string id;     // the platform's
  };

  // Throws engine::AssetError naming the file and field when the asset is broken.
  static const Strada_ServiceIds& Instance();
  static Strada_ServiceIds FromAsset(const engine::JsonAsset& asset);

  // The platform's id of an entry; empty for an entry the asset does not list.
  std::string IdOf(std::string_view entry) const;
  // The boards and achievements by platform id, as a provider serves them.
  engine::GameServicesConfig ProviderConfig() const;
  std::vector<std::string> advertUnits() const;  // every unit of every set

  float replySeconds = 5.0f;
  std::vector<Entry> leaderboards;
  std::vector<engine::BoardKind> leaderboardKinds;  // beside leaderboards
  std::vector<Entry> achievements;
  AdvertIds android, apple, test;
  float localInterstitialSeconds = 3.0f;
  float localRewardedSeconds = 5.0f;

 private:
  static std::unique_ptr<Strada_ServiceIds> instance;
};
