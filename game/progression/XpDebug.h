#pragma once
#include <string>

#include "engine/core/Component.h"

// Debug label with the raw stored points: "XP n". Shown while enabled.
class XpDebug : public engine::Component {
 public:
  std::string text;
  bool labelEnabled = false;

  void OnEnable() override;   // refreshes and shows the label
  void OnDisable() override;  // hides the label
  void ManualUpdate();        // refreshes the text
};
