#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Window.h"
#include "game/scenes/PlayScene.h"
#include "game/session/AutopilotProfile.h"

namespace engine {
class Engine;
class Input;
class PhysicsWorld;
class PreferenceStore;
class Renderer;
class AudioSystem;
class EngineSystem;
class TweenManager;
class UiSystem;
}  // namespace engine

class ReplayTape;
class SessionServices;

// What a session runs on: headless (fixed frames, no window, sound or GL) or windowed.
struct SessionConfig {
  bool headless = true;
  uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: the default data directory
  engine::WindowConfig window;
  std::optional<int> car;         // catalogue index for the play scenes; unset: stored choice
  bool autopilot = false;         // the autopilot drives in the play scenes
  AutopilotProfile profile;       // how it drives
  // Every stage playable for testing and balancing; nothing of the session is saved, so it
  // cannot be used to skip the game's progression.
  bool unlockAll = false;
  // The game services: empty for the embedded local ones, "redis://HOST:PORT" for boards
  // shared on a Redis server.
  std::string services;
  // Adverts wait on their card until closed; unset: in a window only, so headless runs never
  // wait on one (an advert then completes at once).
  std::optional<bool> advertCards;
  // Creates the application-wide managers at once, the way "preload" does, for a stage or
  // scene opened directly; off for the game started from the start-up chain ("title").
  bool managersAtStart = true;
  // Headless: the mixed sound of the session is written to this WAV file.
  std::filesystem::path audioOut;
  // The picture asked for on the command line, chosen as the options page chooses it (and kept
  // like it), over the stored choice and the first start's lowest: the resolution preset of
  // this width and the quality level.
  std::optional<int> presetWidth;
  std::optional<engine::QualityLevel> quality;
  // Recording: the session's input goes on this tape from its first frame, after the store's
  // values as it opened. Playing: the store starts from the tape's values and keeps every
  // change in memory, and the tape's input replaces the devices'. Not owned.
  ReplayTape* tape = nullptr;
};

// The running game: window, engine, input, physics, audio, tweens, UI, store and renderer, the vehicle hooks,
// the templates of the application-wide managers and every scene registered by its name: the
// start-up chain, the main menu, the utility scenes and one play scene per stage.
class GameSession {
 public:
  explicit GameSession(const SessionConfig& config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Empty when the session is ready; otherwise the one-line reason it cannot run.
  const std::string& error() const { return error_; }

  engine::Engine& engine() { return *engine_; }
  engine::Window& window() { return *window_; }
  engine::Renderer& renderer() { return *renderer_; }
  engine::Input& input() { return *input_; }
  engine::PreferenceStore& store() { return *store_; }
  // Saves what is pending, at the end of a run or of the game; empty once all of it is in the
  // file, otherwise the one line to tell the player ("progress could not be saved to FILE:
  // the disk is full").
  std::string SaveProgress();
  SessionServices& services() { return *services_; }
  const SessionConfig& config() const { return config_; }

  // The car the play scenes spawn from now on, overriding the stored choice.
  void SelectCar(int index) { playOptions_.car = index; }
  // Settles the car of the play scenes: `requested` when given, else the stored choice (car 0,
  // with a warning, when that is not in the catalogue). Returns a one-line reason when the
  // requested index is not in the catalogue; throws engine::AssetError when the catalogue
  // cannot be read.
  std::string SettleCar(std::optional<int> requested);
  // The car a play scene would spawn: the selection, else the stored choice; nullopt when that
  // index is not in the catalogue (or the catalogue cannot be read).
  std::optional<int> ResolvedCar() const;

  // Chooses the stage as the stage selector does (the run controller's LoadGameLevel with the
  // catalogue's traffic speed and two-way flag) and loads its play scene now. Empty when it
  // started; otherwise the one-line reason: no such stage, or one the player does not own.
  std::string StartStage(std::string_view stageName);
  // Loads any registered scene now. Empty when it opened; otherwise the one-line reason.
  std::string OpenScene(std::string_view sceneName);
  // The managers as "preload" creates them; a manager that exists already keeps its place.
  const std::vector<engine::Template>& managerTemplates() const { return managerTemplates_; }

 private:
  void RegisterScenes();
  void KeepQualityChoice();
  void UnlockEveryStageForThisSession();
  void ChoosePicture();  // presetWidth and quality; error_ names a width that is no preset
  void AttachTape(ReplayTape& tape);
  std::vector<engine::EngineSystem*> Systems() const;  // in frame order, after input and physics

  SessionConfig config_;
  PlaySceneOptions playOptions_;
  std::vector<engine::Template> managerTemplates_;
  std::string error_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Input> input_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<engine::TweenManager> tweens_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<SessionServices> services_;
};
