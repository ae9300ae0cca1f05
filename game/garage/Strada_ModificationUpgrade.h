#pragma once
#include "engine/core/Ref.h"
#include "game/garage/ModificationButton.h"
#include "game/garage/UpgradeClass.h"

class Strada_ModApplier;

// An upgrade of the modification panel: the next level of speed, handling or brakes (each
// dearer than the last), or the NOS or turbo option. It works on the car on the stand: the
// applier enabled while it is active takes it over.
class Strada_ModificationUpgrade : public ModificationButton {
 public:
  UpgradeClass upgradeClass = UpgradeClass::Speed;
  engine::Ref<Strada_ModApplier> applier;
  int upgradePrice = 1000;
  bool fullyUpgraded = false;
  int basePrice = 1000;
  int priceIncrease = 250;  // per level already bought

  // Levels: basePrice + priceIncrease x the current level. Options: basePrice until bought.
  void UpdatePrice();
  void OnClick();

  void Start() override;     // the price tag and the price
  void OnEnable() override;  // takes the car on the stand and prices its next level
  void Update() override;    // "UPGRADED" once the class is at its top, else the price

 private:
  bool IsLevel() const;
  int Level() const;         // of this class on `applier`; 0 without one
  bool OptionBought() const;
  bool AtTop() const;
  void Buy(int price);
};
