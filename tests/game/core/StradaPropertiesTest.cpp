/*
 * Checks that the shipped game properties load with usable values, that their clip names are known
 * to the clip library, and that damaged values are rejected. The first two tests read the shared
 * instance. The last one alters copies of the shipped JSON and parses them through FromAsset(), so
 * the shared instance is left alone.
 */
#include "game/assets/Strada_StradaProperties.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "game/app/ClipLibrary.h"
#include "game/support/EngineFixture.h"

namespace {

class StradaPropertiesTest : public EngineFixture {};

TEST_F(StradaPropertiesTest, TheShippedAssetLoads) {
  const Strada_StradaProperties& p = Strada_StradaProperties::Instance();
  // The field holds a bit mask, not a layer number: layer 8 is bit 8, or 256.
  EXPECT_EQ(p.trafficCarsLayer, 1 << 8);
  EXPECT_GT(p._minimumSpeedForGainScore, 0);
  EXPECT_GT(p._minimumCollisionForGameOver, 0);
  // The car spawns rolling at 22 m/s (79.2 km/h) and must be able to exceed the score speed.
  EXPECT_LT(p._minimumSpeedForGainScore, 120);
  // Comparing addresses proves that a second call returns the same object, not an equal copy.
  EXPECT_EQ(&Strada_StradaProperties::Instance(), &p);  // loaded once
}

// A misspelt clip name would leave a sound silent without anyone noticing.
TEST_F(StradaPropertiesTest, EveryClipTheAssetNamesIsASoundTheGameMakes) {
  const Strada_StradaProperties& p = Strada_StradaProperties::Instance();
  std::vector<std::string> names{p.buttonClickAudioClip, p.nearMissAudioClip, p.labelSlideAudioClip,
                                 p.countingPointsAudioClip, p.hornClip};
  names.insert(names.end(), p.mainMenuClips.begin(), p.mainMenuClips.end());
  names.insert(names.end(), p.gameplayClips.begin(), p.gameplayClips.end());
  // The clip name is streamed into the failure because single names and lists are checked in one
  // pool.
  for (const std::string& name : names) EXPECT_TRUE(ClipLibrary::Knows(name)) << name;
}

TEST_F(StradaPropertiesTest, BrokenFieldsAreNamedInTheError) {
  const nlohmann::json good = engine().resources().Load(Strada_StradaProperties::kResourcePath).json();
  struct Case {
    const char* field;
    nlohmann::json value;  // null: field removed
  };
  // The rows cover missing fields, wrong types, a negative limit, a colour with too few parts and
  // bad layer masks. 0 selects no layer, and 768 is 256 + 512, so it selects two.
  const Case cases[] = {
      {"_minimumSpeedForGainScore", nullptr}, {"_minimumSpeedForGainScore", "fast"},
      {"_minimumCollisionForGameOver", -3},   {"_defaultBodyColor", {1, 0}},
      {"_shakeCamera", 1},                    {"gameplayClips", "one"},
      {"gameplayClips", {1, 2}},              {"hornClip", nullptr},
      {"trafficCarsLayer", 0},                {"trafficCarsLayer", 768},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row keeps one field broken at a time, so the error can only be about
    // that field.
    nlohmann::json broken = good;
    if (c.value.is_null()) {
      broken.erase(c.field);
    } else {
      broken[c.field] = c.value;
    }
    const engine::JsonAsset asset("Strada_StradaProperties.json", broken);
    try {
      Strada_StradaProperties::FromAsset(asset);
      // Reached only if FromAsset() accepts the broken value. An exception of another type is not
      // caught below and fails the test too.
      ADD_FAILURE() << "accepted " << c.field << " = " << c.value.dump();
    } catch (const engine::AssetError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Strada_StradaProperties.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

}  // namespace
