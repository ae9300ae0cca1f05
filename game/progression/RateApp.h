#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// The rating prompt: its button appears 1 s after the panel opens for a player past 10000
// XP who has not rated yet, and hides while any overlapping panel is open.
class RateApp : public engine::Component {
 public:
  static constexpr int kXpBeforeAsking = 10000;

  bool clicked = false;  // the rating link was opened this time
  engine::Ref<engine::GameObject> rateButton;
  std::vector<engine::Ref<engine::GameObject>> overlaps;

  void OnEnable() override;
  void Update() override;
  void RatePls();  // the first press: "RatingDone" = 1 and the store page opens

 private:
  engine::Routine ShowButtonLater();
  bool Overlapped() const;
};
