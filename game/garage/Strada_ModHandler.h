#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class UiButton;
}  // namespace engine
class Strada_ModApplier;

// The garage's modification panel: switches between the colour, wheel and upgrade classes,
// shows the values of the car on the stand as bars and labels, and offers the operations the
// modification buttons call. Every operation acts on the car on the stand, the one enabled
// modification applier of the scene.
class Strada_ModHandler : public engine::Component {
 public:
  engine::Ref<Strada_ModApplier> currentApplier;  // the car on the stand, followed every frame
  engine::Ref<engine::GameObject> colorClass, wheelClass, upgradesClass;
  // Shown, with its class button tinted, when the panel opens with no class shown; unset: the
  // panel opens as it was left.
  engine::Ref<engine::GameObject> defaultClass;
  engine::Ref<engine::UiButton> bodyPaintButton, rimButton, upgradeButton;
  engine::Color orgButtonColor{1.0f};  // the paint button's image colour at creation
  engine::Ref<engine::Slider> speedBar, handlingBar, brakeBar;           // current values
  engine::Ref<engine::Slider> maxSpeedBar, maxHandlingBar, maxBrakeBar;  // level-5 values
  engine::Ref<engine::Text> speedUpgradeLevel, handlingUpgradeLevel, brakeUpgradeLevel, nosUpgradeLevel,
      turboUpgradeLevel;

  // Shows or hides one class panel and hides the other two; any other object changes nothing.
  void ChooseClass(engine::GameObject* activeClass);
  // Tints the chosen class button and gives the others their own colour back.
  void CheckButtonColors(engine::UiButton* activeButton);

  void ChangeChassisColor(const engine::Color& color);
  engine::Color getChassisColor() const;
  void ChangeWheels(int wheelIndex);
  int getWheelIndex() const;
  // One level more while it stays at most 5; the stats are updated either way.
  void UpgradeSpeed();
  void UpgradeHandling();
  void UpgradeBrake();
  void UpgradeNOS();
  void UpgradeTurbo();
  void ChangeExtras();        // the next extra part
  void ChangeExtras(int id);  // that extra part; -1 none
  // Takes `price` coins and marks `prefsKey` owned. Callers test the balance first.
  void BuyProperty(int price, std::string_view prefsKey);

  void Awake() override;   // takes the paint button's colour
  void OnEnable() override;  // the default class, if none is shown
  void Update() override;  // follows the car on the stand: bars and labels

 private:
  Strada_ModApplier* Applier() const;
  engine::UiButton* ButtonOf(const engine::GameObject* classPanel) const;
  void Upgrade(int (Strada_ModApplier::*level)() const, void (Strada_ModApplier::*set)(int));
  void ShowLevels(const Strada_ModApplier& applier);

  // Runtime: what the labels show, so they are written only when it changes.
  engine::RuntimeState<int, -1> shownSpeed_, shownHandling_, shownBrake_, shownNos_, shownTurbo_;
};
