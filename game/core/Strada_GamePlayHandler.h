#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/DayOrNight.h"
#include "game/core/Side.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine
class Strada_PlayerHandler;

// The play scene's flow: spawns the chosen car rolling at minimumSpeed, counts 4 s down to
// the live run, pauses and resumes, restarts or leaves for the menu, and one real second
// after the car's end stores the result (at once when the player restarts or leaves before).
class Strada_GamePlayHandler : public engine::Component {
 public:
  static engine::Event<> OnPaused;
  static engine::Event<> OnResumed;

  DayOrNight dayOrNight = DayOrNight::Day;
  engine::Ref<engine::GameObject> gameplayCanvas;  // the run HUD
  engine::Ref<engine::GameObject> gameoverCanvas;  // the results
  engine::Ref<engine::GameObject> spawnLocation;    // none: the scene spawns and starts its car
  engine::Ref<engine::GameObject> player;          // the spawned car
  int selectedCarIndex = -1;                       // catalogue index; -1: the stored choice
  int selectedModeIndex = 0;                       // 1 on two-way stages
  float minimumSpeed = 22.0f;                      // m/s given to the car at spawn
  bool gameStarted = false;                        // the countdown is over and the run is live
  bool paused = false;
  int totalPlayedCount = 0;
  engine::Ref<engine::AudioSource> gameplaySoundtrack;  // run music; plays on while paused
  float countdownSeconds = 4.0f;
  float spawnHeight = 0.8f;

  // The scene's handler, looked up on first use and again once the stored one is gone.
  static Strada_GamePlayHandler* Instance();

  void SpawnCar();
  void Paused();       // toggles pause and tells the listeners
  void RestartGame();  // stores a result still pending, then reloads the stage with fresh run clocks
  void MainMenu();     // stores a result still pending, then loads "MainMenu"

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;  // fades the listener volume in

 private:
  engine::Routine WaitForGameStart();
  engine::Routine OnGameOver(float delayTime);
  void HandlePlayerSpawned(Strada_PlayerHandler* handler);
  void HandleSceneLoaded();
  void StoreResult();  // idempotent until the next car's end
  void StartMusic();

  static engine::Ref<Strada_GamePlayHandler> instance;
  engine::SubscriptionId sceneLoadedId_ = 0;
  engine::SubscriptionId spawnedId_ = 0;
  engine::SubscriptionId nearMissId_ = 0;
  engine::SubscriptionId diedId_ = 0;
  float loadTime_ = 0.0f;
  bool resultPending_ = false;  // the car's run ended and its result is not stored yet
};
