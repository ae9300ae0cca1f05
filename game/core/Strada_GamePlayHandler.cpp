/*
 * A run takes two paths through this code: Start spawns the car and begins the countdown that
 * hands over control, and the car's death event marks a result as pending and starts the closing
 * routine. StoreResult is where the endings meet: the routine, a restart and a move to the menu
 * all call it, and the pending flag lets just the first one through. Subscriptions last from
 * OnEnable to OnDisable, since the events are static or belong to the engine and can outlive this
 * object.
 */
#include "game/core/Strada_GamePlayHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/ClipLibrary.h"
#include "game/app/GeneralManager.h"
#include "game/app/SoundManager.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/core/utils/MyDebug.h"
#include "game/progression/MyLoader.h"
#include "game/progression/MySceneLoader.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/SceneNames.h"
#include "game/progression/StoreKeys.h"
#include "game/services/MainosManager.h"

engine::Event<> Strada_GamePlayHandler::OnPaused;
engine::Event<> Strada_GamePlayHandler::OnResumed;
engine::Ref<Strada_GamePlayHandler> Strada_GamePlayHandler::instance;

namespace {
engine::Engine& Eng() { return engine::Engine::Get(); }

engine::VehicleController* ControllerOf(const engine::Ref<engine::GameObject>& car) {
  return car ? car->GetComponent<engine::VehicleController>() : nullptr;
}
}  // namespace

Strada_GamePlayHandler* Strada_GamePlayHandler::Instance() { return engine::FindCached(instance); }

void Strada_GamePlayHandler::Awake() {
  // Time scale and listener state are engine-wide, so values left over from a paused or slowed
  // stage would otherwise carry into this one.
  Eng().clock().SetTimeScale(1.0f);
  // Silent at first; Update raises the volume.
  engine::AudioSystem::SetListenerVolume(0.0f);
  engine::AudioSystem::SetListenerPaused(false);
  loadTime_ = Eng().clock().time();
  StartMusic();
  // A negative index means nothing was picked beforehand; an index already set wins over the
  // stored choice.
  if (selectedCarIndex < 0) selectedCarIndex = engine::Prefs::GetInt("SelectedPlayerCarIndex", 0);
  if (GameManager::Instance) selectedModeIndex = GameManager::Instance->twoWay ? 1 : 0;
  totalPlayedCount = StoreKeys::TotalPlayedCount.Get();
}

void Strada_GamePlayHandler::OnEnable() {
  sceneLoadedId_ = Eng().scenes().sceneLoaded.Subscribe([this](const std::string&) { HandleSceneLoaded(); });
  spawnedId_ = Strada_PlayerHandler::OnPlayerSpawned.Subscribe([this](Strada_PlayerHandler* p) { HandlePlayerSpawned(p); });
  nearMissId_ = Strada_PlayerHandler::OnNearMiss.Subscribe([](Strada_PlayerHandler*, int, Side) {});
  diedId_ = Strada_PlayerHandler::OnPlayerDied.Subscribe([this](Strada_PlayerHandler*) {
    // Marked at once, not after the delay, so a restart during the closing second still finds a
    // result to store.
    resultPending_ = true;
    StartRoutine(OnGameOver(1.0f));
  });
}

void Strada_GamePlayHandler::OnDisable() {
  Eng().scenes().sceneLoaded.Unsubscribe(sceneLoadedId_);
  Strada_PlayerHandler::OnPlayerSpawned.Unsubscribe(spawnedId_);
  Strada_PlayerHandler::OnNearMiss.Unsubscribe(nearMissId_);
  Strada_PlayerHandler::OnPlayerDied.Unsubscribe(diedId_);
}

void Strada_GamePlayHandler::StartMusic() {
  const std::vector<std::string>& clips = Strada_StradaProperties::Instance().gameplayClips;
  if (clips.empty()) return;
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  gameplaySoundtrack = source;
  source->minDistance = 0.0f;
  source->maxDistance = 0.0f;
  source->volume = 0.35f;
  source->loop = true;
  // These two flags keep the music out of the listener's fade-in and pause, which affect the other
  // sounds.
  source->ignoreListenerPause = true;
  source->ignoreListenerVolume = true;
  // The presentation stream: the music never shifts the run's random sequence, and the next
  // load of the stage picks again.
  engine::Random& pick = Eng().presentationRandom();
  source->clip = ClipLibrary::Get(clips[static_cast<size_t>(pick.Range(0, static_cast<int>(clips.size())))]);
  source->Play();
}

void Strada_GamePlayHandler::Update() {
  const float volume = engine::AudioSystem::ListenerVolume();
  const bool muted = SoundManager::Instance && SoundManager::Instance->mute;
  // The fade waits for half a second of game time after loading, then gains 1.0 per second, so
  // full volume comes about 1.5 s in. A pause or mute holds it where it is.
  if (volume < 1.0f && !paused && Eng().clock().time() - loadTime_ > 0.5f && !muted) {
    engine::AudioSystem::SetListenerVolume(engine::MoveTowards(volume, 1.0f, Eng().clock().deltaTime()));
  }
}

void Strada_GamePlayHandler::Start() {
  if (gameplayCanvas) gameplayCanvas->SetActive(true);
  if (!spawnLocation) return;  // the scene places and starts its car itself
  SpawnCar();
  StartRoutine(WaitForGameStart());
}

// An index outside the catalogue, such as a stored 12 with ten cars, is logged and leaves player
// empty. The countdown still runs then, which is why its later steps check for a car.
void Strada_GamePlayHandler::SpawnCar() {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  if (!catalogue || selectedCarIndex < 0 || selectedCarIndex >= static_cast<int>(catalogue->cars.size())) {
    MyDebug::Log("No car " + std::to_string(selectedCarIndex) + " in the catalogue");
    return;
  }
  engine::Vec3 p = spawnLocation ? spawnLocation->transform().position() : engine::Vec3(0.0f);
  // Only the marker's x and z count; its height is replaced.
  p.y = spawnHeight;
  const engine::Quat rotation = spawnLocation ? spawnLocation->transform().rotation() : engine::kIdentity;
  const engine::Template& car = catalogue->cars[static_cast<size_t>(selectedCarIndex)].playerCar;
  engine::VehicleController* controller = engine::VehicleController::SpawnVehicle(car, p, rotation, true, false, true);
  if (!controller) return;
  player = &controller->gameObject();
  // Whatever the marker's rotation, the car ends up facing +z, the direction of the launch
  // velocity below and the axis along which the run's distance is measured.
  player->transform().SetPositionAndRotation(p, engine::kIdentity);
  if (engine::Rigidbody* body = controller->rigidbody()) body->SetVelocity(engine::Vec3(0.0f, 0.0f, minimumSpeed));
  if (dayOrNight == DayOrNight::Night || dayOrNight == DayOrNight::Rainy) controller->lowBeamHeadLightsOn = true;
}

// Takes control away as soon as the car announces itself; WaitForGameStart gives it back. Clearing
// gameStarted also holds the car's scoring and near-miss checks until then.
void Strada_GamePlayHandler::HandlePlayerSpawned(Strada_PlayerHandler* handler) {
  if (!spawnLocation) return;  // not a car of this handler's countdown
  gameStarted = false;
  if (handler) {
    if (auto* controller = handler->gameObject().GetComponent<engine::VehicleController>()) controller->SetCanControl(false);
  }
}

engine::Routine Strada_GamePlayHandler::WaitForGameStart() {
  co_await engine::WaitSeconds{countdownSeconds};
  // The car may be gone or may never have spawned; the run is still declared live.
  if (engine::VehicleController* controller = ControllerOf(player)) controller->SetCanControl(true);
  gameStarted = true;
  if (GameManager::Instance) GameManager::Instance->GameStart();
}

void Strada_GamePlayHandler::HandleSceneLoaded() {
  Eng().clock().SetTimeScale(1.0f);
  engine::AudioSystem::SetListenerPaused(false);
}

engine::Routine Strada_GamePlayHandler::OnGameOver(float delayTime) {
  if (gameplayCanvas) gameplayCanvas->SetActive(false);
  // Real seconds, so a slowed time scale after the crash cannot stretch the wait.
  co_await engine::WaitRealSeconds{delayTime};
  StoreResult();
}

void Strada_GamePlayHandler::StoreResult() {
  // If the player restarts 0.4 s after the crash, that call stores the result and clears the flag,
  // and a later call for the same run returns here.
  if (!resultPending_) return;
  resultPending_ = false;
  const Strada_PlayerHandler* car = player ? player->GetComponent<Strada_PlayerHandler>() : nullptr;
  // The cast drops the fraction: 1234.9 is stored as 1234.
  if (GameManager::Instance && car) GameManager::Instance->StoreHighscore(static_cast<int>(car->score));
  // Both run counters here, with the bank, so one end-of-frame commit holds them all: a kill
  // can lose the run but never leave "TotalPlayCount" and "TotalPlayedCount" apart.
  if (ScoreManager::Instance) ScoreManager::Instance->GameOver();
  // Sticks at the largest int instead of wrapping to a negative count.
  totalPlayedCount = engine::SaturatingAdd(totalPlayedCount, 1);
  StoreKeys::TotalPlayedCount.Set(totalPlayedCount);
}

// Only flips the flag and raises the matching event; the clock is not touched here, so whatever
// should stop during a pause has to listen.
void Strada_GamePlayHandler::Paused() {
  paused = !paused;
  if (paused) {
    OnPaused.Invoke();
  } else {
    OnResumed.Invoke();
  }
}

void Strada_GamePlayHandler::RestartGame() {
  // Leaving within the closing second must not lose the run: the scene and its routine go.
  StoreResult();
  if (GameManager* gm = GameManager::Instance) {
    // Sent as a pair, leave and then enter, because the same stage comes back; MainMenu sends only
    // the first.
    gm->GameSceneLoaded(false);
    gm->GameSceneLoaded(true);
  }
  engine::SceneManager& scenes = Eng().scenes();
  if (MainosManager* adverts = MainosManager::Instance) {
    adverts->Retry();
    if (adverts->MainosKatko()) {
      MyDebug::Log("Mainoskatkolle >");
      // The break scene brings the stage back once the advert has closed.
      if (GeneralManager::Instance) GeneralManager::Instance->lastLoadedLevel = scenes.activeSceneName();
      adverts->ShowInterstitial();
      MySceneLoader::LoadLevelDirectly(SceneNames::kAdBreak);
      return;
    }
  }
  if (MyLoader* loader = MyLoader::Instance) {
    loader->Reload();
  } else {
    MySceneLoader::Reload();
  }
}

void Strada_GamePlayHandler::MainMenu() {
  // Comes before the load for the same reason as in RestartGame: the pending routine ends with the
  // scene.
  StoreResult();
  if (GameManager::Instance) GameManager::Instance->GameSceneLoaded(false);
  Eng().scenes().LoadScene(SceneNames::kMainMenu);
}
