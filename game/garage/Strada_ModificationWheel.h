#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/garage/ModificationButton.h"

namespace engine {
class GameObject;
}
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
  int Price() const;
  bool CatalogueUnlocked() const;
  // <car on the stand> + "OwnedWheel" + wheelIndex; nullptr with no car on the stand.
  const std::string* OwnedKey();
  void CheckWheelAchievement() const;

  // Runtime: the ownership key, built again only when another car stands there.
  engine::RuntimeState<engine::Ref<engine::GameObject>> keyCar_;
  engine::RuntimeState<std::string> key_;
};
