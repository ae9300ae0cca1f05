#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/assets/LevelName.h"

namespace engine {
class Text;
}

// The player's world rank on a stage's leaderboard, as last read back from the game services:
// "WORLD RANK: #" and the rank, or "WORLD RANK: ..." while none is known.
class TextRank : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // its own label, taken at start
  bool isEditor = false;           // shows nothing new: a layout preview
  int r = 0;                       // the rank shown
  // The stage whose rank shows; unset: the stage chosen last (the leaderboard page sets the
  // board it shows).
  std::optional<LevelName> stage;

  void Start() override;   // takes its label and empties it
  void Update() override;  // the stored rank, written only when it changes

 private:
  LevelName Stage() const;

  bool shown_ = false;
};
