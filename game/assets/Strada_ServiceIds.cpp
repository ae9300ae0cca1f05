/*
 * Loads the service identifiers once and offers them in three forms: a lookup from the game's name
 * to a platform id, a configuration for the services provider, and a flat list of advert units.
 * FromAsset does all the checking, so the other methods work on the stored lists without further
 * tests. Leaderboards and their kinds are two lists matched by index and must grow together.
 */
#include "game/assets/Strada_ServiceIds.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"

std::unique_ptr<Strada_ServiceIds> Strada_ServiceIds::instance;

namespace {

// Both halves must have text. An empty id would look the same as IdOf's answer for an unknown
// entry.
Strada_ServiceIds::Entry EntryOf(const engine::JsonAsset& node) {
  Strada_ServiceIds::Entry entry{node.String("entry"), node.String("id")};
  if (entry.entry.empty()) node.Fail("entry", "must not be empty");
  if (entry.id.empty()) node.Fail("id", "must not be empty");
  return entry;
}

// Unlike entries, advert ids are not tested for being empty.
Strada_ServiceIds::AdvertIds AdvertIdsOf(const engine::JsonAsset& node) {
  return {node.String("app"), node.String("interstitial"), node.String("rewarded")};
}

// Above 0 and at most ten minutes: a reply or an advert that takes longer is not coming.
float PositiveSeconds(const engine::JsonAsset& asset, std::string_view field) { return asset.FloatIn(field, 0.001f, 600.0f); }

}  // namespace

const Strada_ServiceIds& Strada_ServiceIds::Instance() {
  // If loading throws, instance stays null, so the next call reads the asset again.
  if (!instance) {
    const engine::JsonAsset asset = engine::Engine::Get().resources().Load(kResourcePath);
    instance = std::make_unique<Strada_ServiceIds>(FromAsset(asset));
  }
  return *instance;
}

Strada_ServiceIds Strada_ServiceIds::FromAsset(const engine::JsonAsset& asset) {
  Strada_ServiceIds ids;
  ids.replySeconds = PositiveSeconds(asset, "replySeconds");
  for (size_t i = 0; i < asset.ArraySize("leaderboards"); ++i) {
    const engine::JsonAsset board = asset.Element("leaderboards", i);
    ids.leaderboards.push_back(EntryOf(board));
    const std::string kind = board.String("kind");
    // Checked before the mapping below, which would otherwise turn a misspelt kind into a score
    // board.
    if (kind != "score" && kind != "time") board.Fail("kind", "expected \"score\" or \"time\"");
    ids.leaderboardKinds.push_back(kind == "time" ? engine::BoardKind::Time : engine::BoardKind::Score);
  }
  for (size_t i = 0; i < asset.ArraySize("achievements"); ++i) ids.achievements.push_back(EntryOf(asset.Element("achievements", i)));
  const engine::JsonAsset adverts = asset.Child("adverts");
  ids.android = AdvertIdsOf(adverts.Child("android"));
  ids.apple = AdvertIdsOf(adverts.Child("apple"));
  ids.test = AdvertIdsOf(adverts.Child("test"));
  const engine::JsonAsset local = asset.Child("localAdverts");
  ids.localInterstitialSeconds = PositiveSeconds(local, "interstitialSeconds");
  ids.localRewardedSeconds = PositiveSeconds(local, "rewardedSeconds");
  return ids;
}

std::string Strada_ServiceIds::IdOf(std::string_view entry) const {
  // Leaderboards are searched before achievements and the first match wins, so a name used in both
  // gives the leaderboard's id.
  for (const std::vector<Entry>* list : {&leaderboards, &achievements}) {
    for (const Entry& e : *list) {
      if (e.entry == entry) return e.id;
    }
  }
  return {};
}

engine::GameServicesConfig Strada_ServiceIds::ProviderConfig() const {
  engine::GameServicesConfig config;
  config.replySeconds = replySeconds;
  // Pairs each board's id with the kind at the same index.
  for (size_t i = 0; i < leaderboards.size(); ++i) config.boards.push_back({leaderboards[i].id, leaderboardKinds[i]});
  for (const Entry& e : achievements) config.achievements.push_back(e.id);
  return config;
}

std::vector<std::string> Strada_ServiceIds::advertUnits() const {
  std::vector<std::string> units;
  // Gives six strings, the interstitial before the rewarded unit for Android, Apple and test in
  // turn. App ids are left out, and repeated or empty units are kept.
  for (const AdvertIds* set : {&android, &apple, &test}) {
    units.push_back(set->interstitial);
    units.push_back(set->rewarded);
  }
  return units;
}
