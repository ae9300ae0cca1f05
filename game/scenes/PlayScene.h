#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/core/DayOrNight.h"
#include "game/assets/LevelName.h"

namespace engine {
class GameObject;
}

// How the play scenes are put together for this session.
struct PlaySceneOptions {
  std::optional<int> car;  // catalogue index to drive; unset: the stored choice
  // Adds a driver in place of the player (the autopilot) to the play-scene handler's object;
  // empty: the player drives.
  std::function<void(engine::GameObject& handlerObject)> addDriver;
};

// One play scene per stage, named by the stage name text: lighting and its day colour cycle,
// the weather, the curved world, the radio and the run's sounds, the stage's road, traffic,
// pickups and hazards, the run controller's templates (coins, markers, crash and time-out
// effects), the chase camera, the play-scene handler with its spawn point, the run HUD, the
// pause menu and the end-of-run prompt.
class PlayScene {
 public:
  PlayScene() = delete;
  // The builders read `options` when a scene loads, so it must outlive the registrations.
  static void RegisterAll(engine::SceneManager& scenes, const PlaySceneOptions& options);
  // Builds the stage into the active scene. Throws engine::AssetError on broken stage data.
  static void Build(LevelName stage, const PlaySceneOptions& options);
  // The same build in parts, one a frame in a background load: the traffic, the road with
  // its pickups and hazards, the cameras, the HUD, the flow and the lighting.
  static std::vector<engine::SceneStep> BuildSteps(LevelName stage, const PlaySceneOptions& options);
  static DayOrNight LightingOf(LevelName stage);
};
