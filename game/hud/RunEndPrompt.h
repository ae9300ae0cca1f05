#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Strada_PlayerHandler;

// Until the results screen exists: one real second after the run ends, shows how it ended
// and the score, then Enter restarts the stage and Q quits the game (the pause menu leads
// back to the main menu).
class RunEndPrompt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> summary;
  bool shown = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine ShowAfter(float realSeconds, engine::Ref<Strada_PlayerHandler> player);

  engine::SubscriptionId diedId_ = 0;
};
