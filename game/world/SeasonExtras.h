#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/CalendarDate.h"

namespace engine {
class GameObject;
}

// Seasonal decorations: the Halloween ones show from 15 October to 1 November, the Christmas
// ones from 8 to 31 December, and neither set on any other day.
class SeasonExtras : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> halloween;
  std::vector<engine::Ref<engine::GameObject>> xmas;
  CalendarDate today = CalendarDate::Today();  // the day the decorations are chosen for

  void Start() override;
};
