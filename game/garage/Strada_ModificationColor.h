#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/Color.h"
#include "game/garage/ModificationButton.h"

namespace engine {
class GameObject;
}

// A paint colour of the modification panel: bought once per car, then free to choose again.
class Strada_ModificationColor : public ModificationButton {
 public:
  engine::Color pickedColor{1.0f, 1.0f, 1.0f, 1.0f};
  int colorPrice = 0;  // 0 or less: owned as soon as the button shows for a car
  bool unlocked = false;

  void OnClick();
  void Update() override;  // ownership for the car on the stand, and the price tag

 private:
  // <car on the stand> + "OwnedColor" + the colour text; nullptr with no car on the stand.
  const std::string* OwnedKey();
  void CheckColorAchievement();

  // Runtime: the ownership key, built again only when another car stands there.
  engine::RuntimeState<engine::Ref<engine::GameObject>> keyCar_;
  engine::RuntimeState<std::string> key_;
};
