#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

// The start-up step that creates the application-wide managers: every template at the world
// origin, at creation. The managers keep themselves alive across scenes, and a duplicate
// made by a later start-up destroys itself.
class InitLoad : public engine::Component {
 public:
  std::vector<engine::Template> startupTemplates;

  void Awake() override;
  // What Awake does; also the way a session builds the managers without the start-up scenes.
  static void CreateAll(const std::vector<engine::Template>& templates);
};
