/*
 * Owns the engine and its systems for one session, builds them in the constructor and takes them
 * apart in the destructor. A store that fails to open leaves error_ set and engine_ null, and the
 * rest is not built. After construction the managers exist in the "boot" scene, and StartStage
 * passes a stage's settings to GameManager and loads its scene. SettleCar makes sure that the car
 * ResolvedCar reports is in the catalogue.
 */
#include "game/app/GameSession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/app/GeneralManager.h"
#include "game/app/SoundManager.h"
#include "game/core/BulletTime.h"
#include "game/core/GameManager.h"
#include "game/core/GamepadManager.h"
#include "game/core/RunVehicleHooks.h"
#include "game/core/utils/StradaIdentity.h"
#include "game/progression/ScoreManager.h"
#include "game/scenes/PlayScene.h"
#include "game/services/GPManager.h"

namespace {
// Creates the manager on its own object, but only while Instance is null, so one that is already
// registered is kept.
template <class T>
void CreateManager(const char* name) {
  if (!T::Instance) engine::CreateObject(name)->AddComponent<T>();
}
}  // namespace

// The order matters: the store must be open before anything that needs the engine is built, the
// physics world takes the engine, and the renderer takes the window.
GameSession::GameSession(const SessionConfig& config)
    : config_(config), playOptions_{config.car, config.autopilot} {
  engine::WindowConfig windowConfig = config.window;
  windowConfig.title = StradaIdentity().name;
  windowConfig.headless = config.headless;
  window_ = std::make_unique<engine::Window>(windowConfig);
  const std::filesystem::path dataDir =
      config.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir() : config.dataDir;
  input_ = std::make_unique<engine::Input>(engine::InputConfig{config.headless, dataDir});
  engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(dataDir);
  // Window and input exist by now, but no engine. The destructor recognises this state by the null
  // engine_.
  if (!opened) {
    error_ = opened.error;
    return;
  }
  store_ = std::move(opened.store);
  engine::EngineConfig engineConfig;
  engineConfig.headless = config.headless;
  engineConfig.seed = config.seed;
  engine_ = std::make_unique<engine::Engine>(engineConfig);
  engine_->AddSystem(*input_);
  physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
  audio_ = std::make_unique<engine::AudioSystem>(engine::AudioConfig{config.headless});
  tweens_ = std::make_unique<engine::TweenManager>();
  ui_ = std::make_unique<engine::UiSystem>();
  renderer_ = engine::Renderer::Create(*window_);
  // The list leaves out input, added above so that it runs first, and physics, which is given the
  // engine directly.
  for (engine::EngineSystem* system : Systems()) engine_->AddSystem(*system);
  renderer_->AddOverlay(*ui_);
  // Input receives the window's events too, so it passes them on to the window through these
  // subscriptions.
  input_->windowEvent.Subscribe([this](const SDL_Event& e) { window_->HandleEvent(e); });
  input_->fullscreenToggleRequested.Subscribe([this] { window_->ToggleFullscreen(); });
  InstallRunVehicleHooks();
  PlayScene::RegisterAll(engine_->scenes(), playOptions_);
  // An empty scene gives the managers somewhere to be created before any stage is loaded.
  engine_->scenes().Register("boot", [](engine::Scene&) {});
  engine_->scenes().LoadSceneNow("boot");
  CreateManagers();
  engine_->Frame();  // the managers wake before the first stage loads
}

// Shutdown runs while all systems are still registered. Only then is the overlay taken off and
// each system removed, before the members themselves are destroyed.
GameSession::~GameSession() {
  if (!engine_) return;
  engine_->Shutdown();
  renderer_->RemoveOverlay(*ui_);
  for (engine::EngineSystem* system : Systems()) engine_->RemoveSystem(*system);
  engine_->RemoveSystem(*input_);
}

std::vector<engine::EngineSystem*> GameSession::Systems() const {
  // Input first and the store last: the frame sees fresh input, and commits what it changed.
  return {audio_.get(), tweens_.get(), ui_.get(), renderer_.get(), store_.get()};
}

// GameManager is not made by the template because it shares its object with BulletTime, which is
// added first.
void GameSession::CreateManagers() {
  if (!GameManager::Instance) {
    engine::GameObject* object = engine::CreateObject("GameManager");
    object->AddComponent<BulletTime>();
    object->AddComponent<GameManager>();
  }
  CreateManager<ScoreManager>("ScoreManager");
  CreateManager<GeneralManager>("GeneralManager");
  CreateManager<SoundManager>("SoundManager");
  CreateManager<GPManager>("GPManager");
  CreateManager<GamepadManager>("GamepadManager");
}

// An unknown name returns false before anything has changed. The level, traffic and goal line are
// set before the load, so the new scene finds them ready; without a ScoreManager the earlier
// traffic and goal values stay.
bool GameSession::StartStage(std::string_view stageName) {
  const std::optional<LevelName> stage = ParseLevelName(stageName);
  if (!stage) return false;
  if (GameManager* gm = GameManager::Instance) {
    const int index = static_cast<int>(*stage);
    gm->currentLevel = *stage;
    if (const ScoreManager* scores = ScoreManager::Instance) {
      gm->twoWay = scores->isTwoWay(index);
      gm->trafficSpeed = scores->getLevelTrafficSpeed(index);
      gm->goalLinePos = scores->getGoalLinePos(*stage);
    }
    gm->GameSceneLoaded(true);
  }
  return engine_->scenes().LoadSceneNow(stageName);
}

// A car given in the options wins over the stored choice, and a missing preference counts as 0.
// The result is empty if the catalogue is absent or the index is outside it: with five cars, 5 is
// refused.
std::optional<int> GameSession::ResolvedCar() const {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  const int index = playOptions_.car.value_or(engine::Prefs::GetInt("SelectedPlayerCarIndex", 0));
  if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->cars.size())) return std::nullopt;
  return index;
}

// Returns an empty string on success and a message otherwise. A requested car out of range is an
// error and selects nothing, while a bad stored choice is replaced by car 0 with a warning.
std::string GameSession::SettleCar(std::optional<int> requested) {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  if (!catalogue) return "the car catalogue cannot be read";
  const int count = static_cast<int>(catalogue->cars.size());
  if (requested && (*requested < 0 || *requested >= count)) {
    return "no car " + std::to_string(*requested) + " (cars are 0 to " + std::to_string(count - 1) + ")";
  }
  if (requested) SelectCar(*requested);
  if (!ResolvedCar()) {
    engine::Log::Warning("the stored car choice is not in the catalogue; driving car 0");
    SelectCar(0);
  }
  return {};
}
