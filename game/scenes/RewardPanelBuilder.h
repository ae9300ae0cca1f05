#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The daily reward panel (RewardLotto with its title, offer line and the video, skip and
// continue buttons), for the main menu to open; "dailyReward" is the panel on a scene of its
// own. The panel is built inactive: enabling it shows the offer or grants the reward.
class RewardPanelBuilder {
 public:
  RewardPanelBuilder() = delete;
  static constexpr const char* kSceneName = "dailyReward";

  static engine::GameObject& Build(engine::Transform& parent);
  static void BuildScene();  // a canvas with the panel, shown at once
};
