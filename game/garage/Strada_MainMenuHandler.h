#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/StageTutorialPage.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Slider;
class Text;
class VehicleController;
struct AsyncLoad;
}  // namespace engine
class CarIndex;
class StarMeter;

// The main menu's controller: the garage's display stand (browse, buy, select the car for
// the next run), the ten menu panels, the loading screen, the cancel input, the menu music
// and the coin balance label. Opening a stage goes through its tutorial page.
class Strada_MainMenuHandler : public engine::Component, public StageTutorialPage {
 public:
  // The scene's controller, looked up on first use and again once the stored one is gone.
  static Strada_MainMenuHandler* Instance();

  engine::Ref<engine::GameObject> carSpawnLocation;  // pose of the display stand
  std::vector<engine::Ref<engine::GameObject>> createdCars;  // one display copy per catalogue entry
  std::vector<engine::Ref<engine::VehicleController>> currentCarControllers;
  engine::Ref<engine::VehicleController> currentCar;  // the car on the stand
  int carIndex = 0;

  // The ten panels EnableMenu switches; modsSelectionMenu is the game-mode panel.
  engine::Ref<engine::GameObject> optionsMenu, optionsMenu_Mobile, carSelectionMenu, modsSelectionMenu,
      sceneSelectionMenu, coinsMenu, creditsMenu, tutorialMenu, rewardMenu, loadingScreen;
  // Pages beyond the ten, switched the same way: the modification panel around the car on the
  // stand, the leaderboards and the achievements.
  engine::Ref<engine::GameObject> modificationMenu, leaderboardMenu, achievementsMenu;
  engine::Ref<engine::Text> textLock;        // why the car on the stand cannot be bought yet
  engine::Ref<engine::GameObject> imageLock;
  engine::Ref<engine::Text> loadingTitle, loadingSubtitle;
  engine::Ref<engine::Slider> loadingBar;
  std::shared_ptr<engine::AsyncLoad> async;  // the scene load started here
  engine::Ref<engine::Text> currency;
  engine::Ref<engine::GameObject> buyCarButton, selectCarButton, modCarPanel, paintButton;
  engine::Ref<engine::GameObject> coinGO, xpGO;
  engine::Ref<engine::Text> vehicleNameText;
  engine::Ref<engine::Text> bestScoreOneWay, bestScoreTwoWay, bestScoreTimeLeft, bestScoreBomb;
  engine::Ref<engine::AudioSource> mainMenuSoundtrack;
  engine::Ref<StarMeter> starMeter;
  engine::Ref<CarIndex> carId;
  int lastCurrency = 0;
  bool counterBusy = false;
  std::string tutoCache;
  // The stand's extras: the catalogue's speed, handling and braking ratings as bars, the
  // caption of the select button, and a line saying why a purchase did not happen.
  std::array<engine::Ref<engine::Image>, 3> ratingBars;
  engine::Ref<engine::Text> selectCaption;
  engine::Ref<engine::Text> purchaseNotice;

  // The scene builder calls this once per catalogue car before the controller wakes, so a
  // background load builds the stand car by car; Awake makes any still missing.
  void CreateDisplayCar(int index);

  void SpawnCar();  // shows carIndex on the stand with its buttons and locks
  void BuyCar();
  void SelectCar();  // stores carIndex as the car of the next run
  void PositiveCarIndex();
  void NegativeCarIndex();
  void V();  // shows the stored selection again
  void OnwardsFromCarSelect();
  void EnableMenu(const engine::Ref<engine::GameObject>& activeMenu);
  void SelectScene(int levelIndex);
  void LoadGameLevel(const std::string& levelName);
  void SelectMode(int modeIndex);
  void TutorialOpen(const std::string& cacheName) override;
  void TutorialClose();
  void TutorialBack();  // back to the stage selection without loading
  void BestScores();
  void QuitGame();

  void Awake() override;
  void OnEnable() override;   // shows the leaderboard page when the game services ask for it
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::array<const engine::Ref<engine::GameObject>*, 13> Panels() const;
  bool Shown(const engine::Ref<engine::GameObject>& panel) const;
  void HideAllPanels();
  void StartMusic();
  void FollowMusicSwitch();
  void CountOwnedCars();
  void ShowLocks(int index);
  void ShowLockLabel(bool shown);
  void ShowRatings(int index);
  void ShowSelectCaption();
  void PutOnStand(engine::GameObject& car) const;
  void StartLoad(const std::string& sceneName);
  void HandleCancel();
  engine::Routine AnimateCoinLabel();

  static engine::Ref<Strada_MainMenuHandler> instance;
  engine::SubscriptionId leaderboardUi_ = 0;
  engine::SubscriptionId musicSwitch_ = 0;
};
