/*
 * Runs the main menu around two pieces of state: carIndex, the car being browsed, and the one
 * panel EnableMenu leaves showing. Changing the index is followed by SpawnCar, which redraws the
 * stand, buttons, locks and ratings from the catalogue and the stored ownership. Starting a stage
 * stores the browsed car, shows the loading screen and keeps the load's handle in async, which
 * Update polls for the bar and to hold back the cancel input. The display cars must exist before
 * SpawnCar runs, so Awake creates those still missing first.
 */
#include "game/garage/Strada_MainMenuHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/ClipLibrary.h"
#include "game/app/GeneralManager.h"
#include "game/app/MoneyBump.h"
#include "game/app/SoundManager.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/utils/MyDebug.h"
#include "game/core/utils/MyUtils.h"
#include "game/garage/CarIndex.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/hud/StarMeter.h"
#include "game/progression/MyLoader.h"
#include "game/progression/MySceneLoader.h"
#include "game/progression/SceneNames.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

engine::Ref<Strada_MainMenuHandler> Strada_MainMenuHandler::instance;

namespace {

// The owned-car count at which CountOwnedCars reports the achievement.
constexpr int kBigGarage = 15;
constexpr float kCounterStep = 0.02f;  // real seconds between the coin label's frames

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Null when there is no catalogue or the index lies outside it, so callers can pass an unchecked
// carIndex and test the result.
const Strada_PlayerCars::Cars* CarAt(int index) {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->cars.size())) return nullptr;
  return &catalogue->cars[static_cast<size_t>(index)];
}

int CatalogueSize() {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  return catalogue ? static_cast<int>(catalogue->cars.size()) : 0;
}

// Ownership is stored under the display object's name, so renaming that object would lose track of
// a car already bought.
BuiltStoreKey<int> OwnershipOf(const engine::GameObject& car) { return StoreKeys::CarOwned.For(car.name()); }

engine::Text* ChildLabel(const engine::Ref<engine::GameObject>& button) {
  return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

Strada_MainMenuHandler* Strada_MainMenuHandler::Instance() { return engine::FindCached(instance); }

// Order matters here: the display cars come before SpawnCar, which needs one to show, and the
// count comes after it, because SpawnCar may mark a free car as owned.
void Strada_MainMenuHandler::Awake() {
  instance = this;
  // Time scale and listener settings outlive a scene, so whatever slowed, muted or paused state
  // came before is undone here.
  engine::Engine::Get().clock().SetTimeScale(1.0f);
  engine::AudioSystem::SetListenerVolume(1.0f);
  engine::AudioSystem::SetListenerPaused(false);
  if (engine::Window* window = engine::Window::Current()) window->SetTargetFrameRate(60);
  StartMusic();
  carIndex = StoreKeys::SelectedPlayerCarIndex.Get();
  carId = engine::FindObjectOfType<CarIndex>(true);
  // Starts after the cars already built: with 4 slots filled out of 10 entries, it makes indexes 4
  // to 9.
  for (int i = static_cast<int>(createdCars.size()); i < CatalogueSize(); ++i) CreateDisplayCar(i);
  SpawnCar();
  if (StoreKeys::WatchedVideo.Get() >= 1) EnableMenu(rewardMenu);
  CountOwnedCars();
}

void Strada_MainMenuHandler::OnEnable() {
  leaderboardUi_ = GPManager::OnShowLeaderboardUI.Subscribe([this] { EnableMenu(leaderboardMenu); });
  musicSwitch_ = SoundManager::OnMusicSwitched.Subscribe([this] { FollowMusicSwitch(); });
}

// Both callbacks capture this component, so they must be gone before it is; OnEnable subscribes
// them again.
void Strada_MainMenuHandler::OnDisable() {
  GPManager::OnShowLeaderboardUI.Unsubscribe(leaderboardUi_);
  SoundManager::OnMusicSwitched.Unsubscribe(musicSwitch_);
}

void Strada_MainMenuHandler::OnDestroy() {
  // Another controller may have taken the static reference in its own Awake, and that one must
  // stay.
  if (instance.get() == this) instance.reset();
}

void Strada_MainMenuHandler::StartMusic() {
  // The menu has its own tune: the radio of the run before stops.
  if (SoundManager::Instance) SoundManager::Instance->StopMusic();
  const std::vector<std::string>& clips = Strada_StradaProperties::Instance().mainMenuClips;
  if (clips.empty()) return;
  engine::GameObject* holder = engine::CreateObject("Main Menu Soundtrack", &transform());
  auto* source = holder->AddComponent<engine::AudioSource>();
  engine::Random& pick = engine::Engine::Get().presentationRandom();
  source->clip = ClipLibrary::Get(clips[static_cast<size_t>(pick.Range(0, static_cast<int>(clips.size())))]);
  source->volume = 1.0f;
  source->minDistance = 0.0f;
  source->maxDistance = 0.0f;
  source->loop = true;
  source->ignoreListenerPause = true;
  source->ignoreListenerVolume = true;
  mainMenuSoundtrack = source;
  // Nothing above calls Play, so this is what starts the tune, or leaves it silent while music is
  // switched off.
  FollowMusicSwitch();
}

// Runs once at the start and again at each music switch. Without a sound manager the tune counts
// as audible, and one already playing is left alone so that it does not start over.
void Strada_MainMenuHandler::FollowMusicSwitch() {
  engine::AudioSource* tune = mainMenuSoundtrack.get();
  if (!tune) return;
  // The soundtrack ignores the listener, so the mute and music switches are followed here.
  const bool audible = !SoundManager::Instance || SoundManager::Instance->musicAudible();
  if (audible && !tune->isPlaying()) tune->Play();
  if (!audible) tune->Stop();
}

void Strada_MainMenuHandler::CreateDisplayCar(int index) {
  const Strada_PlayerCars::Cars* entry = CarAt(index);
  if (!entry) return;
  // Both lists grow together and before the spawn. An index therefore means the same car in the
  // catalogue and in either list, and a failed spawn leaves an empty slot instead of shifting the
  // cars after it.
  if (createdCars.size() <= static_cast<size_t>(index)) {
    createdCars.resize(static_cast<size_t>(index) + 1);
    currentCarControllers.resize(static_cast<size_t>(index) + 1);
  }
  const engine::Vec3 position = carSpawnLocation ? carSpawnLocation->transform().position() : engine::Vec3(0.0f);
  const engine::Quat rotation = carSpawnLocation ? carSpawnLocation->transform().rotation() : engine::kIdentity;
  engine::VehicleController* controller =
      engine::VehicleController::SpawnVehicle(entry->playerCar, position, rotation, false, false, false);
  if (!controller) return;
  // Kept hidden until SpawnCar picks it, since all display cars share the same spot.
  controller->gameObject().SetActive(false);
  createdCars[static_cast<size_t>(index)] = &controller->gameObject();
  currentCarControllers[static_cast<size_t>(index)] = controller;
}

void Strada_MainMenuHandler::PutOnStand(engine::GameObject& car) const {
  if (carSpawnLocation) {
    car.transform().SetPositionAndRotation(carSpawnLocation->transform().position(), carSpawnLocation->transform().rotation());
  }
  // Speed left over from the car's last time on the stand would otherwise carry it off its place.
  if (auto* body = car.GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vec3(0.0f));
    body->SetAngularVelocity(engine::Vec3(0.0f));
  }
}

// Redraws everything that depends on carIndex. An index out of range falls back to 0; if that slot
// has no entry or no car, the method returns and the stand stays as it was.
void Strada_MainMenuHandler::SpawnCar() {
  const int count = CatalogueSize();
  if (carIndex < 0 || carIndex >= count || carIndex >= static_cast<int>(createdCars.size())) carIndex = 0;
  const Strada_PlayerCars::Cars* entry = CarAt(carIndex);
  engine::GameObject* car = carIndex < static_cast<int>(createdCars.size()) ? createdCars[static_cast<size_t>(carIndex)].get() : nullptr;
  if (!entry || !car) return;
  // A free car becomes owned the first time it is shown, under both the object's name and the
  // catalogue's name.
  if (entry->price <= 0) {
    OwnershipOf(*car).Set(1);
    StoreKeys::CarOwned.For(entry->vehicleName).Set(1);
  }
  // Clears what the previous car left behind; ShowLocks brings the lock display back if this one
  // needs it.
  ShowLockLabel(false);
  if (starMeter) starMeter->Hide();
  SetText(purchaseNotice, "");
  if (OwnershipOf(*car).Get() == 1) {
    if (engine::Text* label = ChildLabel(buyCarButton)) label->text = "";
    SetActive(buyCarButton, false);
    SetActive(selectCarButton, true);
    SetActive(modCarPanel, true);
  } else {
    SetActive(selectCarButton, false);
    SetActive(buyCarButton, true);
    SetActive(modCarPanel, false);
    if (engine::Text* label = ChildLabel(buyCarButton)) label->text = "BUY FOR\n" + std::to_string(entry->price);
    // Must follow the button changes above, because a lock hides the buy button that was just
    // shown.
    ShowLocks(carIndex);
  }
  // Hides whichever cars are active, including the chosen one if it is already on the stand, and
  // puts them back in place for their next showing.
  for (const engine::Ref<engine::GameObject>& other : createdCars) {
    if (other && other->activeSelf()) {
      other->SetActive(false);
      PutOnStand(*other);
    }
  }
  // Placed while still hidden, so the car appears already in position.
  PutOnStand(*car);
  car->SetActive(true);
  if (const auto* mods = car->GetComponent<Strada_ModApplier>()) SetActive(paintButton, mods->getColor);
  currentCar = currentCarControllers[static_cast<size_t>(carIndex)];
  SetText(vehicleNameText, MyUtils::ToUpper(entry->vehicleName));
  if (CarIndex* label = engine::FindCached(carId)) label->UpdateText(carIndex, count);
  ShowRatings(carIndex);
  ShowSelectCaption();
}

// Applies the level lock, then the star lock. The caller must have checked that the index has both
// a catalogue entry and a display car, as neither is tested here. Without a score manager, level
// and stars count as 0, so a car with a lock stays locked.
void Strada_MainMenuHandler::ShowLocks(int index) {
  const Strada_PlayerCars::Cars& entry = *CarAt(index);
  const ScoreManager* scores = ScoreManager::Instance;
  const engine::GameObject& car = *createdCars[static_cast<size_t>(index)];
  const auto lock = [this](const std::string& label, const std::string& why) {
    SetActive(selectCarButton, false);
    SetActive(buyCarButton, false);
    SetActive(modCarPanel, false);
    SetText(textLock, label);
    ShowLockLabel(true);
    SetText(purchaseNotice, why);
  };
  const int level = scores ? scores->getCurrentLevel() : 0;
  // With a lock of 8 and a player at level 5, the label reads "LVL 8"; at level 8 the car is open.
  if (level < entry.levelLock && OwnershipOf(car).Get() <= 0) {
    lock("LVL " + std::to_string(entry.levelLock), "REACH LEVEL " + std::to_string(entry.levelLock) + " TO BUY");
  }
  const int stars = scores ? scores->getLevelStars(entry.starLevel) : 0;
  // A star lock below 1 means none. When both locks hold, this one runs last and its stage name
  // and notice replace the level text.
  if (entry.starLock >= 1 && stars < entry.starLock) {
    const std::string stage = MyUtils::ToUpper(MyUtils::strCleanUp(LevelNameText(entry.starLevel)));
    lock(stage, "COLLECT " + std::to_string(entry.starLock) + " DIAMONDS ON " + stage + " TO BUY");
    if (starMeter) starMeter->UpdateStars(stars, entry.starLock);
  }
}

void Strada_MainMenuHandler::ShowLockLabel(bool shown) {
  if (textLock) textLock->gameObject().SetActive(shown);
  SetActive(imageLock, shown);
}

void Strada_MainMenuHandler::ShowRatings(int index) {
  const Strada_PlayerCars::Cars& entry = *CarAt(index);
  // The order here decides which bar shows what: ratingBars must be filled as speed, handling,
  // braking.
  const float ratings[] = {entry.maxSpeed, entry.maxHandling, entry.maxBraking};
  for (size_t i = 0; i < ratingBars.size(); ++i) {
    if (engine::Image* bar = ratingBars[i].get()) bar->fillAmount = ratings[i];
  }
}

// Compares with the stored choice, so browsing to another car shows "SELECT" until SelectCar
// stores that one.
void Strada_MainMenuHandler::ShowSelectCaption() {
  if (!selectCaption) return;
  selectCaption->text = StoreKeys::SelectedPlayerCarIndex.Get() == carIndex ? "SELECTED" : "SELECT";
}

void Strada_MainMenuHandler::BuyCar() {
  const Strada_PlayerCars::Cars* entry = CarAt(carIndex);
  if (!entry || carIndex >= static_cast<int>(createdCars.size()) || !createdCars[static_cast<size_t>(carIndex)]) return;
  const int balance = StoreKeys::Currency.Get();
  // With 15000 coins and a price of 20000, the balance bumps and the notice says 5000 more are
  // needed; nothing is stored.
  if (balance < entry->price) {
    if (MoneyBump* bump = engine::FindObjectOfType<MoneyBump>()) bump->Animate();
    SetText(purchaseNotice, "NOT ENOUGH COINS: " + std::to_string(entry->price - balance) + " MORE NEEDED");
    return;
  }
  StoreKeys::Currency.Set(balance - entry->price);
  OwnershipOf(*createdCars[static_cast<size_t>(carIndex)]).Set(1);
  // Ownership is already stored at this point, so the redraw takes the owned branch and swaps the
  // buy button for the select button.
  SpawnCar();
  CountOwnedCars();
}

// Recounts from the stored ownership instead of adding one, so the totals stay right after
// repeated calls. Empty slots are not counted as owned but do count towards the total.
void Strada_MainMenuHandler::CountOwnedCars() {
  int owned = 0;
  for (const engine::Ref<engine::GameObject>& car : createdCars) {
    if (car && OwnershipOf(*car).Get() > 0) ++owned;
  }
  StoreKeys::CarsOwned.Set(owned);
  StoreKeys::CarsTotal.Set(static_cast<int>(createdCars.size()));
  if (owned == kBigGarage && GPManager::Instance) {
    GPManager::Instance->ReportAchievementProgress(GPIds::achievement_big_garage, 100.0);
  }
}

void Strada_MainMenuHandler::SelectCar() {
  StoreKeys::SelectedPlayerCarIndex.Set(carIndex);
  ShowSelectCaption();
}

// Wraps past the end: with 10 cars, 9 is followed by 0.
void Strada_MainMenuHandler::PositiveCarIndex() {
  carIndex += 1;
  if (carIndex >= static_cast<int>(createdCars.size())) carIndex = 0;
  SpawnCar();
}

void Strada_MainMenuHandler::NegativeCarIndex() {
  carIndex -= 1;
  // Wraps to the last car. With no cars at all this gives -1, which SpawnCar turns back into 0.
  if (carIndex < 0) carIndex = static_cast<int>(createdCars.size()) - 1;
  SpawnCar();
}

void Strada_MainMenuHandler::V() {
  // Only a negative stored value is caught here; one beyond the catalogue is reset by SpawnCar.
  carIndex = std::max(0, StoreKeys::SelectedPlayerCarIndex.Get());
  SpawnCar();
}

// The list HideAllPanels works from. A panel left out of it would stay on screen when another
// opens, so a new one needs an entry here and a larger array size in both declaration and
// definition.
std::array<const engine::Ref<engine::GameObject>*, 13> Strada_MainMenuHandler::Panels() const {
  return {&optionsMenu, &optionsMenu_Mobile, &carSelectionMenu, &modsSelectionMenu, &sceneSelectionMenu,
          &coinsMenu,   &creditsMenu,        &tutorialMenu,     &rewardMenu,        &loadingScreen,
          &modificationMenu, &leaderboardMenu, &achievementsMenu};
}

bool Strada_MainMenuHandler::Shown(const engine::Ref<engine::GameObject>& panel) const {
  return panel && panel->activeSelf();
}

void Strada_MainMenuHandler::HideAllPanels() {
  for (const engine::Ref<engine::GameObject>* panel : Panels()) SetActive(*panel, false);
}

void Strada_MainMenuHandler::OnwardsFromCarSelect() {
  GeneralManager* app = GeneralManager::Instance;
  // Offered once a launch: its skip reloads the menu, and a player who declines must still
  // reach the stages.
  if (app && rewardMenu && app->isRewardAvailable() && !app->rewardOffered) {
    app->rewardOffered = true;
    EnableMenu(rewardMenu);
    return;
  }
  HideAllPanels();
  SetActive(sceneSelectionMenu, true);
}

// Shows one panel and hides the rest; an unset reference just hides them all. The game-mode panel
// can be skipped by the autoEnter setting, either straight into scene 1 or to the stage selection.
void Strada_MainMenuHandler::EnableMenu(const engine::Ref<engine::GameObject>& activeMenu) {
  const GameManager* gm = GameManager::Instance;
  // The first test matters: two unset references could otherwise compare equal and be taken for
  // the game-mode panel.
  const bool gameModePanel = activeMenu && activeMenu == modsSelectionMenu;
  if (gm && gm->autoEnter == AutoEnter::game && gameModePanel) {
    HideAllPanels();
    // SelectScene calls EnableMenu again with the loading screen, which is not the game-mode
    // panel, so the nesting ends there.
    SelectScene(1);
    return;
  }
  if (gm && gm->autoEnter == AutoEnter::levelSelect && gameModePanel) {
    HideAllPanels();
    SetActive(sceneSelectionMenu, true);
    return;
  }
  engine::Ref<engine::GameObject> menu = activeMenu;
  // Either options panel may be asked for; the controller type decides which one opens, so callers
  // need not know the platform.
  if (menu && (menu == optionsMenu || menu == optionsMenu_Mobile)) {
    const bool touch = engine::VehicleController::Settings().controllerType == engine::VehicleSettings::ControllerType::Mobile;
    menu = touch ? optionsMenu_Mobile : optionsMenu;
  }
  HideAllPanels();
  SetActive(menu, true);
  if (gameModePanel) BestScores();
}

void Strada_MainMenuHandler::SelectScene(int levelIndex) {
  // Starting a stage also selects the car on the stand, even if the select button was not pressed.
  SelectCar();
  EnableMenu(loadingScreen);
  StartLoad(engine::Engine::Get().scenes().NameAt(levelIndex));
}

void Strada_MainMenuHandler::LoadGameLevel(const std::string& levelName) {
  SelectCar();
  SetText(loadingTitle, MyUtils::ToUpper(MyUtils::SplitCamelCase(levelName)));
  EnableMenu(loadingScreen);
  StartLoad(levelName);
  // Called as soon as the load has been requested, without waiting for async to be done.
  if (GameManager::Instance) GameManager::Instance->GameSceneLoaded(true);
}

// The handle is kept whichever way the load starts, since Update depends on it. With a loader, its
// operation can be read only after LoadLevelAsync has been called.
void Strada_MainMenuHandler::StartLoad(const std::string& sceneName) {
  if (loadingBar) loadingBar->SetValue(0.0f);
  if (MyLoader* loader = MyLoader::Instance) {
    loader->LoadLevelAsync(sceneName);
    async = loader->asyncOperation;
  } else {
    async = engine::Engine::Get().scenes().LoadSceneAsync(sceneName);
  }
}

void Strada_MainMenuHandler::SelectMode(int modeIndex) {
  StoreKeys::SelectedModeIndex.Set(modeIndex);
  EnableMenu(sceneSelectionMenu);
}

// Remembers the stage to load while its tutorial is read; TutorialClose then loads it. The coin
// and XP displays are hidden meanwhile, and TutorialBack shows them again if the player turns
// back.
void Strada_MainMenuHandler::TutorialOpen(const std::string& cacheName) {
  tutoCache = cacheName;
  EnableMenu(tutorialMenu);
  SetActive(coinGO, false);
  SetActive(xpGO, false);
}

void Strada_MainMenuHandler::TutorialClose() {
  SetActive(tutorialMenu, false);
  // Without a remembered stage, the main menu itself is loaded.
  if (tutoCache.empty()) tutoCache = SceneNames::kMainMenu;
  LoadGameLevel(tutoCache);
}

void Strada_MainMenuHandler::TutorialBack() {
  SetActive(coinGO, true);
  SetActive(xpGO, true);
  EnableMenu(sceneSelectionMenu);
}

void Strada_MainMenuHandler::BestScores() {
  SetText(bestScoreOneWay, "BEST SCORE\n" + std::to_string(StoreKeys::BestScoreOneWay.Get()));
  SetText(bestScoreTwoWay, "BEST SCORE\n" + std::to_string(StoreKeys::BestScoreTwoWay.Get()));
  SetText(bestScoreTimeLeft, "BEST SCORE\n" + std::to_string(StoreKeys::BestScoreTimeAttack.Get()));
  SetText(bestScoreBomb, "BEST SCORE\n" + std::to_string(StoreKeys::BestScoreBomb.Get()));
}

void Strada_MainMenuHandler::QuitGame() { engine::Engine::Get().RequestQuit(); }

void Strada_MainMenuHandler::Update() {
  // The coin label follows the stored balance by comparison, so code that changes the coins need
  // not tell the menu. The busy flag keeps a second animation from starting over a running one.
  if (!counterBusy && StoreKeys::Currency.Get() != lastCurrency) StartRoutine(AnimateCoinLabel());
  const bool loading = async && !async->isDone;
  if (loading && loadingBar) loadingBar->SetValue(async->progress);
  // Cancel is ignored during a load, so the loading screen cannot be swapped for another panel.
  if (!loading && engine::Input::GetButtonDown(engine::Button::Cancel)) HandleCancel();
}

// Goes one step back from the panel that is showing, with the first match winning. Credits return
// to the options, a tutorial to the stages, and the car selection, being the root, leads to the
// exit confirmation.
void Strada_MainMenuHandler::HandleCancel() {
  if (Shown(optionsMenu) || Shown(sceneSelectionMenu) || Shown(coinsMenu) || Shown(modificationMenu) ||
      Shown(leaderboardMenu) || Shown(achievementsMenu)) {
    EnableMenu(carSelectionMenu);
  } else if (Shown(rewardMenu)) {
    EnableMenu(sceneSelectionMenu);
  } else if (Shown(creditsMenu)) {
    EnableMenu(optionsMenu);
  } else if (Shown(tutorialMenu)) {
    TutorialBack();
  } else if (Shown(carSelectionMenu)) {
    MyDebug::Log("Quit");
    MySceneLoader::LoadLevelDirectly(SceneNames::kConfirmExit);
  }
}

// Shows three random numbers before the real balance, four waits of 0.02 s or about 0.08 s in all.
// Real time is used, so the time scale does not affect it.
engine::Routine Strada_MainMenuHandler::AnimateCoinLabel() {
  counterBusy = true;
  co_await engine::WaitRealSeconds{kCounterStep};
  engine::Random& random = engine::Engine::Get().presentationRandom();
  for (int i = 0; i < 3; ++i) {
    SetText(currency, std::to_string(random.Range(1, 999999)));
    co_await engine::WaitRealSeconds{kCounterStep};
  }
  // Read after the waits, so coins that changed meanwhile are included; a later change differs
  // from lastCurrency and Update starts the animation again.
  lastCurrency = StoreKeys::Currency.Get();
  SetText(currency, std::to_string(lastCurrency));
  counterBusy = false;
}
