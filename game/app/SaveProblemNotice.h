#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Tells the player, in every scene, while progress cannot be saved and why ("PROGRESS CANNOT
// BE SAVED" over "THE DISK IS FULL"), and hides once saving works again. The store keeps every change
// in memory and retries each frame meanwhile, so nothing is lost while the game runs. The
// panel is built by the scenes under the application manager's object.
class SaveProblemNotice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> reason;  // under the panel's fixed headline

  void OnEnable() override;  // shows the store's state at once, then follows it
  void OnDisable() override;

  static constexpr const char* kHeadline = "PROGRESS CANNOT BE SAVED";
  // The reason line for a store's save problem: "the disk is full" shows "THE DISK IS FULL".
  static std::string TextFor(std::string_view problem);

 private:
  void Refresh();

  engine::SubscriptionId subscription_ = 0;
};
