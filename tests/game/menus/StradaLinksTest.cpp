// The addresses the menus hand to the system's browser come from a file a player can edit:
// only a plain https:// address of printable characters is taken.
#include "game/assets/Strada_Links.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonAsset.h"

namespace {

// Both fields are valid here, so a case that spoils one of them can only be refused because of
// that one.
const nlohmann::json kGood = {{"privacyPolicyUrl", "https://strada.example/privacy"},
                              {"storePageUrl", "https://strada.example/store"}};

TEST(StradaLinks, AnAddressIsTakenAsItIs) {
  const Strada_Links links = Strada_Links::FromAsset(engine::JsonAsset("Strada_Links.json", kGood));
  EXPECT_EQ(links.privacyPolicyUrl, "https://strada.example/privacy");
  EXPECT_EQ(links.storePageUrl, "https://strada.example/store");
}

TEST(StradaLinks, WhatIsNoPlainHttpsAddressIsRefusedNamingTheField) {
  // A case names the field to spoil, the value to put there and a piece of the message expected
  // back.
  const struct {
    const char* field;
    nlohmann::json value;  // null: the field removed
    const char* says;
  } cases[] = {
      {"storePageUrl", nullptr, "missing"},
      {"storePageUrl", 7, "expected a text"},
      {"storePageUrl", "http://strada.example/store", "must be an https:// address"},
      {"storePageUrl", "file:///etc/passwd", "must be an https:// address"},
      {"privacyPolicyUrl", "https://strada.example/a b", "no spaces or control characters"},
      {"privacyPolicyUrl", "https://strada.example/\n--help", "no spaces or control characters"},
      {"privacyPolicyUrl", "https://strada.example/\x1b[2J", "no spaces or control characters"},
  };
  for (const auto& c : cases) {
    // The JSON dump escapes control characters, so the newline and escape cases stay legible in a
    // failure's trace.
    SCOPED_TRACE(c.value.dump());
    // A fresh copy for each case keeps one case's damage out of the next.
    nlohmann::json broken = kGood;
    if (c.value.is_null()) {
      broken.erase(c.field);
    } else {
      broken[c.field] = c.value;
    }
    try {
      Strada_Links::FromAsset(engine::JsonAsset("Strada_Links.json", broken));
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::AssetError& e) {
      const std::string message = e.what();
      // File and quoted field are looked for as one piece, so a message that names the other field
      // does not pass.
      EXPECT_NE(message.find(std::string("Strada_Links.json: field '") + c.field + "'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

}  // namespace
