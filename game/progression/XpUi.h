#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The menu's level bar: "LVL n" and the progress from this level to the next. Keeps the label
// text and bar value, and shows them on its widgets where the scene gives it some.
class XpUi : public engine::Component {
 public:
  static constexpr engine::Vec4 kLevelUpGold{1.0f, 0.7f, 0.0f, 1.0f};

  std::string text;     // the label
  float slider = 0.0f;  // the bar value; passes 1 beyond the top level, unclamped
  engine::Vec4 textColor{1.0f};
  engine::Vec4 fillColor{1.0f};
  engine::Ref<engine::Text> label;  // shows text
  engine::Ref<engine::Image> bar;   // its horizontal fill shows slider

  void Start() override;     // UpdateData
  void OnEnable() override;  // UpdateData

  // Label and bar from the stored points; nothing without the progression singleton.
  void UpdateData();
  // Turns the label and the bar's fill gold after a level gain.
  void DidLevelUp();

 private:
  void ShowOnWidgets();
};
