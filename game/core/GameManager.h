#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/TemplatePool.h"
#include "game/app/RunPhase.h"
#include "game/assets/LevelName.h"
#include "game/core/AutoEnter.h"
#include "game/progression/MilestoneRun.h"
#include "game/core/RunEvents.h"
#include "game/progression/RunBankReceipt.h"

namespace engine {
class Animation;
class GameObject;
class PostEffect;
class Transform;
}  // namespace engine

class BulletTime;
class Strada_CarCamera;
class Strada_PlayerHandler;
class TrafficTarget;
enum class PauseRequest;

// GameManager has a method named BulletTime, which hides the class name inside it.
using BulletTimeComponent = BulletTime;

// The run controller: which stage is played, whether a run is under way, its clocks, counters
// and ending, the crash presentation, wreck rewards, the damage window, and the boost meter,
// super boost, score multiplier, bonus checkpoint and bonus time. One instance for the whole
// application, reached through Instance. What happens in a run reaches the HUD and the other
// layers above through RunEvents. The application manager asks it whether a run is over
// (RunPhase); the milestones read the run's values and pay into its score (MilestoneRun).
class GameManager : public engine::Component, public RunPhase, public MilestoneRun {
 public:
  static GameManager* Instance;

  AutoEnter autoEnter = AutoEnter::none;  // page the main menu opens on
  bool playerSuperBoost = false;
  float bonusTimeAttackSeconds = 3.0f;  // run seconds per wreck
  float bonusBoostSeconds = 0.5f;       // boost seconds per wreck
  int currentNearMisses = 0;            // boost meter fill
  int targetNearMisses = 5;             // boost meter size
  int superBoostDuration = 5;           // boost length, also the cap of the remaining boost
  float superBoostEndTime = 0.0f;  // game time at which the super boost ends
  engine::Ref<Strada_PlayerHandler> player;
  engine::Ref<engine::Animation> boostAnim;  // the main camera's animation, taken at run start
  std::string boostOnAnim = "BoostOn";
  std::string boostOffAnim = "BoostOff";
  float gameStartTime = 0.0f;  // 0: no run started since the play scene was (re)loaded
  float gameEndTime = 0.0f;
  float gameDuration = 0.0f;
  float timeScoreDebug = 0.0f;  // run time summed frame by frame while the run is live
  bool gameOver = false;
  bool gameSceneLoaded = false;
  bool timesUp = false;
  bool goal = false;
  engine::Template crashParticles;  // effect spawned on the wreck copy
  int collectedItems = 0;
  int wrecks = 0;       // cars wrecked by ramming during super boost this run
  int wreckedCops = 0;  // of those, police cars
  float currentBonusDist = 0.0f;
  bool fullscreen = true;      // passed with every resolution request
  bool canChangeReso = true;  // resolution requests are made; also keeps the mouse from triggering the start boost
  // Resolution presets: widths in pixels, lowest first; the height follows the screen's shape.
  static constexpr std::array<int, 4> kDefaultResos{720, 848, 960, 1280};
  std::vector<int> resos{kDefaultResos.begin(), kDefaultResos.end()};
  int currentResoID = 0;
  engine::Ref<engine::PostEffect> pp;  // the camera's post effect, found at start
  LevelName currentLevel = LevelName::MotorBay;
  bool twoWay = false;
  bool timeAttack = true;
  int trafficSpeed = 28;
  bool startBoostUsed = false;  // the start boost has been decided for this load
  float longestBoost = 0.0f;
  float currentBoost = 0.0f;  // length of the super boost in progress
  engine::Template multiplierTemplate;
  engine::Template starTemplate;
  engine::Template coinTemplate;
  engine::Ref<engine::GameObject> multiplierX2;
  engine::Ref<engine::GameObject> star;
  int bonusMultiplier = 1;
  bool goldenCarSpawned = false;
  int goalLinePos = -1;  // metres from the start; <= 0 means no goal
  int startZ = 50;       // world z of the player car when it woke
  bool cheatMode = false;  // the boost meter never fills
  engine::Ref<Strada_CarCamera> carCamera;
  engine::Ref<BulletTimeComponent> myBulletTime;
  bool killedByDestroyer = false;
  std::array<int, 9> pos{-125, -100, -75, -50, 0, 50, 75, 100, 125};  // pop-up offsets, shuffled
  int posId = 0;
  engine::Ref<engine::GameObject> playerGO;
  engine::Ref<engine::GameObject> playerCopy;
  engine::Ref<engine::GameObject> playerBody;
  engine::Ref<engine::GameObject> playerWheels;
  float damageTreshold = 0.0f;  // game time until which the car counts as receiving damage
  // The lane boost never charges: nothing sets laneBoostReady.
  bool laneBoostReady = false;
  float laneBoostTime = 0.0f;
  float laneBoostGoal = 0.4f;
  float laneBoostLoadingPercent = 0.0f;
  int manualBoostMeter = 0;
  int manualBoostMeterGoal = 5;

  // Run flow.
  void LoadGameLevel(LevelName x, bool twoWayTraffic, int levelTrafficSpeed);  // or asks to buy it
  void GameSceneLoaded(bool status);
  void GameStart();                // once per run, when the countdown releases the car
  void GameOver(bool explode);     // only the first call of a run counts
  // Banks the ended run (XP, best score and race time, earnings at the results screen's
  // rates, records): the play scene calls it a second after the end, the results screen and
  // a scene left early too. Only the first call of a run with its car still there banks.
  void StoreHighscore(int score);
  // The bank of the last run, empty until it is banked.
  const std::optional<RunBankReceipt>& bankedRun() const { return bankedRun_; }
  int getHighscore(LevelName levelName) const;   // "best" + stage
  float getRaceTime(LevelName levelName) const;  // "race" + stage; below 5: no time
  void CrashPlayer();              // throws the wreck copy
  // Prepares the hidden wreck copy from the live car's parts.
  void CarCopyData(engine::Transform& root, engine::Transform& body, engine::Transform& wheels);
  void MarkPlayer(engine::GameObject& go);
  void AddDuration(bool wasCop);   // wreck reward; only during super boost
  void GotHit();                   // obstacle hit: player reaction and a 0.4 s damage window
  bool isReceivingDamage() const;
  void BombNearbyTraffic();        // knocks away traffic within 40 m along the road
  void CoinSource(const engine::Vec3& position);  // a burst of 12 coins over 12 frames
  void Collect();
  void Pause();                    // toggles the play-scene pause
  void PauseOnly();                // pauses a play scene that is not paused; never resumes
  bool isGameOver() const { return gameOver; }
  engine::Vec3 getPlayerPos();
  engine::Transform* getPlayer();
  float getPlayerDist();           // player world z, 0 before the run starts
  float getTimeScore() const;      // length of the run so far or of the finished run
  engine::GameObject* getWreck() const { return playerCopy.get(); }

  // Boost meter, multiplier, stars, bonus time and score.
  void AddMeter();                 // one near miss; releases the super boost when full
  void ForceBoost(float t);        // a super boost of t seconds unless one runs
  void ResetMeter();               // ends the super boost
  void SuperBoostFX(bool status);  // effects of the boost's start and end; long-boost bonus
  void InstaBoost();               // fills the meter at once
  void MultiplierBonus();          // x2 score for 5 s (golden car)
  void MultiplierWearOff();        // back to x1
  void BonusCheckpoint();          // star, boost, time and banner
  void StarWearOff();
  void AddBonusTime(int x);        // time pick-up
  void AddScore(int x) override;   // adds x times the multiplier to the run score
  MilestoneValues milestoneValues() override;
  bool isRunOver() const override { return gameOver; }
  void BulletTime();               // 0.9 s of slow motion

  // Resolution presets.
  void ResolutionPreset();         // at creation: the stored preset, else the screen capped to the largest
  void RestorePresetResolution();  // the stored preset; an index outside the list gives the lowest
  void ResolutionMin();
  void ResolutionMax();
  void ResolutionChange();         // the next preset, wrapping to the lowest after the largest
  void AddManualBoostMeter() {}    // near-miss hook of the unused manual boost

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Strada_PlayerHandler* Player();
  Strada_CarCamera* CarCamera();
  void ShakeCamera(float seconds);
  void HandlePauseRequest(PauseRequest request);
  void StartSuperBoost(float seconds, bool forced);
  RunEnding Ending() const;
  void QueueScoreBanner(const std::string& text, const std::string& subtext);
  void RestartBoostOrFillMeter();
  void MakeMarker(engine::Ref<engine::GameObject>& marker, const engine::Template& source);
  void ShowMarkerOnPlayer(engine::Ref<engine::GameObject>& marker, const engine::Template& source);
  void TakeCameraAnimation();
  void PlayBoostClip(bool status);
  void UpdateStartBoost();
  void TickSuperBoost();
  void TickRunClock();
  engine::Routine CoinBurst(engine::Vec3 position);
  void ResolutionStepTo(int step);  // stored and applied; a step outside the list changes nothing
  void RequestPreset(int size);
  void ApplyPreset(int size);
  void StoreCurrentResolution();
  void FirstStartDefaults();
  void RefitPresetToScreen();
  engine::Routine ResoChanger();
  engine::Routine RefreshPP();
  RunTally TallyRun(const Strada_PlayerHandler& car, int score) const;

  engine::SubscriptionId pauseRequestId_ = 0;
  engine::SubscriptionId screenResizedId_ = 0;
  bool runToBank_ = false;  // a started run ended and is not banked yet
  std::optional<RunBankReceipt> bankedRun_;
  std::vector<TrafficTarget*> bombTargets_;  // reused by every bombing, so it keeps its room
  engine::TemplatePool coins_{48};           // a few bursts' coins are out at once
};
