#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

// A placeholder that becomes one of its tiles, chosen at random, where it stands (the tile keeps
// the placeholder's rotation), then goes.
class ReplaceTileNORotation : public engine::Component {
 public:
  std::vector<engine::Template> tileTemplates;

  void Start() override;
};
