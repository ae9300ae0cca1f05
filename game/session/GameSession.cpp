/*
 * Builds a running game in order of dependency and takes it down again: window, input and store
 * first, then audio, the engine and the systems it runs, then the content hooks, the manager
 * templates and the scenes. The constructor reports failure in `error_` and returns early, leaving
 * later members null, so error() has to be checked before the accessors are used. Once open,
 * StartStage and OpenScene load scenes by name, SettleCar and ResolvedCar work on the car choice
 * in `playOptions_`, and SaveProgress flushes the store.
 */
#include "game/session/GameSession.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceHub.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/QuotedValue.h"
#include "engine/core/SceneManager.h"
#include "game/app/InitLoad.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/assets/Strada_Wheels.h"
#include "game/core/GameManager.h"
#include "game/core/RunVehicleHooks.h"
#include "game/core/utils/StradaIdentity.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StageCatalogue.h"
#include "game/progression/StoreKeys.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/PlayerCarModel.h"
#include "game/scenes/StartupScenes.h"
#include "game/scenes/UtilityScenes.h"
#include "game/scenes/WheelModel.h"
#include "game/session/Autopilot.h"
#include "game/progression/ManagerLedger.h"
#include "game/scenes/RewardPanelBuilder.h"
#include "game/scenes/ScoreSyncSceneBuilder.h"
#include "game/session/ManagerTemplates.h"
#include "game/session/ReplayTape.h"
#include "game/session/SessionServices.h"

namespace {
constexpr const char* kBootScene = "boot";
}  // namespace

GameSession::GameSession(const SessionConfig& config)
    : config_(config), playOptions_{config.car, {}} {
  if (config.autopilot) {
    playOptions_.addDriver = [profile = config.profile](engine::GameObject& object) { object.AddComponent<Autopilot>()->Drive(profile); };
  }
  // The caller's window settings stand, except for the title and the headless flag, which the
  // session sets itself.
  engine::WindowConfig windowConfig = config.window;
  windowConfig.title = StradaIdentity().name;
  windowConfig.headless = config.headless;
  window_ = std::make_unique<engine::Window>(windowConfig);
  const std::filesystem::path dataDir =
      config.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir() : config.dataDir;
  input_ = std::make_unique<engine::Input>(engine::InputConfig{config.headless, dataDir});
  engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(dataDir);
  if (!opened) {
    error_ = opened.error;
    return;
  }
  store_ = std::move(opened.store);
  // Comes before the quality and the picture are settled, since those read and write preferences:
  // a played tape has to replace the stored values first, and a recording has to take them as they
  // were when the store opened.
  if (config.tape) AttachTape(*config.tape);
  // Set long before UnlockEveryStageForThisSession runs, so the bought flags it writes never reach
  // the file.
  if (config.unlockAll) store_->KeepChangesInMemory();
  KeepQualityChoice();
  ChoosePicture();
  if (!error_.empty()) return;
  audio_ = std::make_unique<engine::AudioSystem>(engine::AudioConfig{config.headless, config.audioOut});
  if (!audio_->error().empty()) {
    error_ = audio_->error();
    return;
  }
  engine::EngineConfig engineConfig;
  engineConfig.headless = config.headless;
  engineConfig.seed = config.seed;
  engine_ = std::make_unique<engine::Engine>(engineConfig);
  engine_->AddSystem(*input_);
  physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
  tweens_ = std::make_unique<engine::TweenManager>();
  ui_ = std::make_unique<engine::UiSystem>();
  renderer_ = engine::Renderer::Create(*window_);
  services_ = SessionServices::Open({dataDir, config.services, config.advertCards.value_or(!config.headless)}, error_);
  if (!services_) return;
  for (engine::EngineSystem* system : Systems()) engine_->AddSystem(*system);
  renderer_->AddOverlay(*ui_);
  // Both handlers go through `window_`, which is declared before `input_` and therefore outlives
  // it.
  input_->windowEvent.Subscribe([this](const SDL_Event& e) { window_->HandleEvent(e); });
  input_->fullscreenToggleRequested.Subscribe([this] { window_->ToggleFullscreen(); });
  InstallRunVehicleHooks();
  Strada_PlayerCars::SetModelMaker(&PlayerCarModel::MakeTemplate);
  Strada_Wheels::SetModelMaker(&WheelModel::MakeTemplate);
  try {
    // Components read these when they wake, where an error cannot be reported: read them first.
    Strada_StradaProperties::Instance();
    Strada_PlayerCars::Require();
    managerTemplates_ = ManagerTemplates::Make(StageCatalogue::Load(engine_->resources()));
  } catch (const engine::AssetError& e) {
    error_ = e.what();
    return;
  }
  // Needs the finished templates, because the start-up scenes are registered with them.
  RegisterScenes();
  // The managers below progression read the store and the catalogue through the ledger.
  ManagerLedger::Install();
  // Gives the managers created next a current scene to stand in; its builder is empty, so it adds
  // no objects of its own.
  engine_->scenes().LoadSceneNow(kBootScene);
  if (config.managersAtStart) {
    InitLoad::CreateAll(managerTemplates_);
    engine_->Frame();  // the managers wake before the first stage loads
  }
  if (config.unlockAll) UnlockEveryStageForThisSession();
}

void GameSession::KeepQualityChoice() {
  // The platform keeps the quality level, as a phone's graphics settings outlive the game.
  constexpr const char* kQualityKey = "QualityLevel";
  // Restored before the subscription below, so putting the stored level back cannot write it
  // again. With nothing stored, the window keeps the level it has.
  if (engine::Prefs::HasKey(kQualityKey)) window_->SetQualityLevel(engine::Prefs::GetInt(kQualityKey, 0));
  window_->qualityChanged.Subscribe([](int level) { engine::Prefs::SetInt(kQualityKey, level); });
}

// Turns the requested width into its position in kDefaultResos, which is the form the store keeps:
// a width standing third in the list is stored as step 2. A width that matches no entry sets
// `error_` before anything is stored, and the constructor stops there.
void GameSession::ChoosePicture() {
  if (config_.presetWidth) {
    const auto& presets = GameManager::kDefaultResos;
    const auto found = std::find(presets.begin(), presets.end(), *config_.presetWidth);
    if (found == presets.end()) {
      error_ = std::string("no resolution preset is ").append(std::to_string(*config_.presetWidth)).append(" wide");
      return;
    }
    // Stored as the menu stores a preset, before the run controller wakes: it restores this
    // one, and a first start keeps it instead of dropping to the lowest.
    StoreKeys::ResolutionStep.Set(static_cast<int>(found - presets.begin()));
    // The text is built from the window's own size, so a window of 1280 by 720 gives "1280x720".
    StoreKeys::CurrentResolution.Set(std::to_string(window_->width()) + "x" + std::to_string(window_->height()));
  }
  // Runs after KeepQualityChoice, so a level asked for in the config replaces the restored one.
  if (config_.quality) window_->SetQualityLevel(static_cast<int>(*config_.quality));
}

void GameSession::RegisterScenes() {
  engine::SceneManager& scenes = engine_->scenes();
  StartupScenes::RegisterAll(scenes, managerTemplates_);
  MainMenuScene::Register(scenes);
  UtilityScenes::RegisterAll(scenes);
  scenes.Register(ScoreSyncSceneBuilder::kSceneName, [](engine::Scene&) { ScoreSyncSceneBuilder::Build(); });
  scenes.Register(RewardPanelBuilder::kSceneName, [](engine::Scene&) { RewardPanelBuilder::BuildScene(); });
  // These options carry the autopilot hook set in the constructor and the car that SelectCar may
  // change later.
  PlayScene::RegisterAll(scenes, playOptions_);
  // Where a session stands before its first scene opens.
  scenes.Register(kBootScene, [](engine::Scene&) {});
}

// Without an engine nothing was registered, and the members' own destructors are enough. Otherwise
// the engine shuts down while its systems are still attached, and the overlay and the systems are
// detached before the members they point to are destroyed. After a failure to open the services
// the removals run for systems that were not added yet, so they have to tolerate that.
GameSession::~GameSession() {
  if (!engine_) return;
  engine_->Shutdown();
  renderer_->RemoveOverlay(*ui_);
  for (engine::EngineSystem* system : Systems()) {
    // The services hub is null here when opening it is what ended the constructor.
    if (system) engine_->RemoveSystem(*system);
  }
  engine_->RemoveSystem(*input_);
}

// The constructor and the destructor both walk this list, so a system added here is registered and
// removed without further changes. The hub is reached through `services_` and needs its own null
// test; get() on the others gives null by itself.
std::vector<engine::EngineSystem*> GameSession::Systems() const {
  // Input first and the store last: the frame sees fresh input, and commits what it changed.
  return {services_ ? &services_->hub() : nullptr, audio_.get(), tweens_.get(), ui_.get(), renderer_.get(), store_.get()};
}

// A recording tape takes the store's values and then collects the input; a playing one works the
// other way round, filling the store and then feeding the input.
void GameSession::AttachTape(ReplayTape& tape) {
  if (!tape.playing()) {
    tape.store = store_->Values();
    input_->SetRecorder(&tape);
    return;
  }
  // Has to come before DeleteAll, which would otherwise clear the player's saved values for good.
  store_->KeepChangesInMemory();
  store_->DeleteAll();
  for (const auto& [key, value] : tape.store) {
    // A value holds one type at a time, so at most one of these tests matches, and the key is
    // written back with the type it was recorded with.
    if (const int* i = std::get_if<int>(&value)) store_->SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store_->SetFloat(key, *f);
    if (const std::string* text = std::get_if<std::string>(&value)) store_->SetString(key, *text);
  }
  input_->SetScript(&tape);
  input_->IgnoreDevices(true);
}

// A value of 1 is enough, since StartStage takes anything above 0 as owned.
void GameSession::UnlockEveryStageForThisSession() {
  // The store keeps these in memory only (see SessionConfig::unlockAll).
  for (int i = 0; i < kLevelCount; ++i) StoreKeys::StageBought.For(static_cast<LevelName>(i)).Set(1);
}

// Checks the name, the ownership and the managers in that order and changes nothing until all
// three pass. The managers must have woken already, so in a session opened without managersAtStart
// this refuses until the start-up chain has created them.
std::string GameSession::StartStage(std::string_view stageName) {
  const std::optional<LevelName> stage = ParseLevelName(stageName);
  if (!stage) return "unknown stage " + engine::QuotedValue(stageName) + " (stages: " + LevelNameList() + ")";
  // The selector would offer to buy a stage not owned; the command line refuses it instead.
  if (StoreKeys::StageBought.For(*stage).Get() <= 0) {
    return "stage " + std::string(stageName) + " is not owned yet: buy it in the stage selector, or play it with --unlock-all";
  }
  GameManager* gm = GameManager::Instance;
  const ScoreManager* scores = ScoreManager::Instance;
  if (!gm || !scores) return "the run controller is missing";
  const int index = static_cast<int>(*stage);
  // The controller gets the stage, its direction and its traffic speed before the scene is loaded,
  // so they are set by the time the play scene is built.
  gm->LoadGameLevel(*stage, scores->isTwoWay(index), scores->getLevelTrafficSpeed(index));
  gm->GameSceneLoaded(true);
  engine_->scenes().LoadSceneNow(stageName);
  return {};
}

// Given a stage's name, this loads its play scene without checking ownership or telling the run
// controller which stage was chosen; StartStage does both.
std::string GameSession::OpenScene(std::string_view sceneName) {
  engine::SceneManager& scenes = engine_->scenes();
  if (!scenes.Has(sceneName)) {
    // The twelve stages in one word, so the line stays short enough to read.
    std::string known;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
      const std::string& name = scenes.NameAt(i);
      // Each name kept brings its own ", ", so the closing words of the message follow on directly
      // even when the list is empty.
      if (name != kBootScene && !ParseLevelName(name)) known += name + ", ";
    }
    return "unknown scene " + engine::QuotedValue(sceneName) + " (scenes: " + known + "a stage by name)";
  }
  scenes.LoadSceneNow(sceneName);
  return {};
}

// The flush reports through saveProblem(), which is therefore read only afterwards.
std::string GameSession::SaveProgress() {
  store_->Flush();
  if (store_->saveProblem().empty()) return {};
  return "progress could not be saved to " + store_->filePath().string() + ": " + store_->saveProblem();
}

// A selection made for the session wins over the stored index, and nothing stored counts as car 0.
// With five cars in the catalogue, 0 to 4 are returned, while -1 and 5 give nullopt.
std::optional<int> GameSession::ResolvedCar() const {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  const int index = playOptions_.car.value_or(engine::Prefs::GetInt("SelectedPlayerCarIndex", 0));
  if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->cars.size())) return std::nullopt;
  return index;
}

// The request is checked before anything is selected, so a refused one leaves the earlier choice
// in place. On success ResolvedCar() has a valid index to return.
std::string GameSession::SettleCar(std::optional<int> requested) {
  const int count = static_cast<int>(Strada_PlayerCars::Require().cars.size());
  if (requested && (*requested < 0 || *requested >= count)) {
    return "no car " + std::to_string(*requested) + " (cars are 0 to " + std::to_string(count - 1) + ")";
  }
  if (requested) SelectCar(*requested);
  if (!ResolvedCar()) {
    engine::Log::Warning("the stored car choice is not in the catalogue; driving car 0");
    // Changes only the session's options; the stored choice stays as it is.
    SelectCar(0);
  }
  return {};
}
