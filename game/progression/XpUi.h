#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The menu's level bar: "LVL n" and the progress from this level to the next. Holds the label
// text and bar value until the UI layer gives it widgets to drive.
class XpUi : public engine::Component {
 public:
  static constexpr engine::Vec4 kLevelUpGold{1.0f, 0.7f, 0.0f, 1.0f};

  std::string text;     // the label
  float slider = 0.0f;  // the bar value; passes 1 beyond the top level, unclamped
  engine::Vec4 textColor{1.0f};
  engine::Vec4 fillColor{1.0f};

  void Start() override;     // UpdateData
  void OnEnable() override;  // UpdateData

  // Label and bar from the stored points; nothing without the progression singleton.
  void UpdateData();
  // Turns the label and the bar's fill gold after a level gain.
  void DidLevelUp();
};
