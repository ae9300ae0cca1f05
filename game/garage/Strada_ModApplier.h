#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Rigidbody;
class VehicleController;
}  // namespace engine

// A car's modifications: upgrade levels 0-5 of speed, handling and brakes, paint, wheels, an
// optional extra part, NOS and turbo. It loads them from the store under the car object's
// name when created, turns them into vehicle-controller values and stores them again on every
// stats update. The same applier works on the garage's display cars and on the car of a run.
class Strada_ModApplier : public engine::Component {
 public:
  static constexpr int kMaxLevel = 5;

  // The applier enabled last and still enabled: the car on the garage's stand, or the car of
  // the run. nullptr when none is.
  static Strada_ModApplier* Active();

  // Found at creation.
  engine::RuntimeState<engine::Ref<engine::VehicleController>> carController;
  engine::RuntimeState<engine::Ref<engine::Rigidbody>> rigid;
  float maxSpeed = 220.0f;              // km/h after upgrades
  float highwaySteeringHelper = 4.0f;   // handling; the template's value is level 0's
  float highwayBrakingHelper = 4.0f;    // brake assist; the template's value is level 0's
  bool getColor = true;                 // the car can be painted
  engine::Color bodyColor{1.0f};
  // The car's own paint (the catalogue's), worn until the player paints it; unset: the tuning
  // asset's default body colour.
  std::optional<engine::Color> stockColor;
  engine::Ref<engine::MeshRenderer> bodyRenderer;  // the painted shell
  std::vector<engine::Ref<engine::GameObject>> extras;  // optional parts, at most one shown
  int extraID = -1;                     // the extra shown; -1 none
  engine::Template selectedWheel;       // empty: the template's own wheels
  int wheelIndex = 0;                   // of selectedWheel in the wheel catalogue
  bool isNOSPurchased = false;
  bool isTurboPurchased = false;
  // Level-0 values, the controller's and the helpers' as they are at creation.
  float defMaxSpeed = 0.0f;
  float defHandling = 0.0f;
  float defMaxBrake = 0.0f;
  // Level-5 values; never below the current ones.
  float maxUpgradeSpeed = 220.0f;
  float maxUpgradeHandling = 4.0f;
  float maxUpgradeBrake = 4.0f;

  // Levels 0-5; a setter ignores anything outside that range.
  int speedLevel() const { return speedLevel_; }
  int handlingLevel() const { return handlingLevel_; }
  int brakeLevel() const { return brakeLevel_; }
  void SetSpeedLevel(int level) { SetLevel(speedLevel_, level); }
  void SetHandlingLevel(int level) { SetLevel(handlingLevel_, level); }
  void SetBrakeLevel(int level) { SetLevel(brakeLevel_, level); }

  // Recomputes the vehicle values from the levels, paints, fits the wheels, shows the extra
  // and stores everything under the car's keys.
  void UpdateStats();
  // The next extra part: -1 (none), 0, 1, ... last, -1 again.
  void BrowseExtras();
  // Fits copies of `wheel` in place of the car's wheel models, with colliders of its radius.
  void ChangeWheels(engine::VehicleController& car, const engine::Template& wheel);

  void Awake() override;      // finds the controller and loads the stored modifications
  void OnEnable() override;   // takes over the upgrade buttons, updates the stats, grounds the car
  void OnDisable() override;
  void Update() override;     // hands the upgraded values to the controller
  void FixedUpdate() override;  // the brake assist

 private:
  void SetLevel(int& slot, int level);
  void AdoptCopiedParts();
  void LoadStored();
  void LoadStoredLevel(void (Strada_ModApplier::*set)(int), int stored, const char* what);
  void ApplyPaint();
  void ApplyWheels();
  void StoreStats() const;
  void ReportFullyUpgraded() const;
  void ShowExtra();
  void TakeOverUpgradeButtons();
  void Ground();

  int speedLevel_ = 0;
  int handlingLevel_ = 0;
  int brakeLevel_ = 0;
  // Runtime: the catalogue wheel the car wears now, so a stats update swaps only on a change.
  engine::RuntimeState<int, -1> fittedWheel_;
};
