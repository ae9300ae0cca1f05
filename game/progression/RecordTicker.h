#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

// A menu label cycling through texts: each shown for `r` seconds, with a 0.24 s blank between.
// The cycle runs once the owner has filled `data`; the next text is shown whenever the game
// time passes `n`.
class RecordTicker : public engine::Component {
 public:
  static constexpr float kBlankSeconds = 0.24f;

  engine::Ref<engine::Text> text;  // the label
  float r = 2.6f;                  // seconds per text
  float n = 0.0f;                  // game time of the next switch
  int i = 0;                       // index of the text shown
  std::vector<std::string> data;

  void Update() override;

 protected:
  // Clears the label and shows it, ready for the cycle.
  void ShowEmptyLabel();
  void SetLabel(const std::string& value);
  void ShowLabel(bool shown);

 private:
  engine::Routine Switch();
};
