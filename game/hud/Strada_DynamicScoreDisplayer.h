#pragma once
#include <string>

#include "engine/core/Component.h"

// Score pop-ups of the run HUD.
class Strada_DynamicScoreDisplayer : public engine::Component {
 public:
  std::string lastText;  // text of the pop-up shown last

  // A pop-up reading note, then "+score", at a horizontal offset.
  void DisplayScore(int score, float offset, const std::string& note);
};
