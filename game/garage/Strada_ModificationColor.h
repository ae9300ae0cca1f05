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

  void OnClick();
  void Update() override;  // ownership for the car on the stand, and the price tag

 private:
  const std::string* CarKey();
  void CheckColorAchievement();
};
