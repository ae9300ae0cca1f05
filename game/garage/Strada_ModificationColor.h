#pragma once
#include <string>

#include "engine/render/Color.h"
#include "game/garage/ModificationButton.h"

// A paint colour of the modification panel: bought once per car, then free to choose again.
class Strada_ModificationColor : public ModificationButton {
 public:
  engine::Color pickedColor{1.0f, 1.0f, 1.0f, 1.0f};
  int colorPrice = 0;  // 0 or less: owned as soon as the button shows for a car
  bool unlocked = false;
  // The stock paint: the colour follows the car on the stand, its own catalogue paint, and the
  // button shows it, so every car can go back to the paint it came with.
  bool stockPaint = false;

  void OnClick();
  void Update() override;  // ownership for the car on the stand, and the price tag

 private:
  void FollowStockPaint();
  const std::string* CarKey();
  void CheckColorAchievement();
};
