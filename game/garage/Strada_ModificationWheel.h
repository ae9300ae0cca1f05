#pragma once
#include "game/garage/ModificationButton.h"

class Strada_Wheels;

// A wheel model of the wheel catalogue on the modification panel: bought once per car (unless
// the catalogue gives it away), then free to fit again. Its price is the catalogue's.
class Strada_ModificationWheel : public ModificationButton {
 public:
  int wheelIndex = 0;
  bool unlocked = false;

  void Start() override;   // the price tag, and the catalogue's own unlock
  void Update() override;  // ownership for the car on the stand, and the price tag
  void OnClick();

 private:
  const std::string* CarKey();
  int Price() const;
  bool CatalogueUnlocked() const;
  void CheckWheelAchievement() const;
};
