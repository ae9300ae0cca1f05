/*
 * Runs one drive from stage selection to the banked result. GameStart resets the counters and
 * stamps gameStartTime, Update then advances the super boost and the run clock, and GameOver fixes
 * the duration and starts the results display, after which StoreHighscore can bank the run once.
 * Near misses fill a meter that starts a super boost, and wrecks made during it prolong it.
 * RunEvents carries the changes out to listeners such as the HUD. The last part fits the window to
 * a list of resolution presets and keeps the chosen step in the store.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Window.h"
#include "game/app/BannerData.h"
#include "game/app/GeneralManager.h"
#include "game/app/SoundManager.h"
#include "game/app/StarAnim.h"
#include "game/core/BulletTime.h"
#include "game/core/RunResultsScreen.h"
#include "game/core/RunVehicleHooks.h"
#include "game/core/StageTutorialPage.h"
#include "game/core/Strada_CarCamera.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_OptionsHandler.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/core/TrafficTarget.h"
#include "game/core/utils/MyDebug.h"
#include "game/core/utils/MyUtils.h"
#include "game/core/utils/SingleInstance.h"
#include "game/progression/KeyMigration.h"
#include "game/progression/RunBank.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPManager.h"
#include "game/services/MainosManager.h"

GameManager* GameManager::Instance = nullptr;

namespace {

constexpr float kStartBoostWindow = 0.5f;
// More cars than a stage has awake at once, so a bombing never grows its list.
constexpr size_t kBombRoom = 128;
constexpr float kDamageWindow = 0.4f;
constexpr float kBombReach = 40.0f;
constexpr float kLongBoost = 10.0f;
constexpr int kCoinBurstCount = 12;
const engine::Vec3 kMarkerOffset{0.0f, 1.4f, -1.0f};

float Now() { return engine::Engine::Get().clock().time(); }

const char* BoolText(bool v) { return v ? "True" : "False"; }

// An accelerate press this frame: the mouse counts only while the resolution cannot change.
bool AcceleratePressed(bool mouseCounts) {
  using engine::Input;
  if (mouseCounts && Input::GetMouseButtonDown(0)) return true;
  if (Input::GetKeyDown(engine::Key::UpArrow) || Input::GetKeyDown(engine::Key::W)) return true;
  // On a touch screen a press needs exactly two fingers down and counts in the frame in which
  // either of them lands.
  if (Input::GetTouchCount() != 2) return false;
  return Input::GetTouch(0).phase == engine::TouchPhase::Began || Input::GetTouch(1).phase == engine::TouchPhase::Began;
}

}  // namespace

void GameManager::Awake() {
  // A duplicate that fails the claim stops here, so it neither changes the resolution nor installs
  // the hooks. Start, Update and the pause handler repeat the test for the same reason.
  if (!ClaimSingleInstance(Instance, *this)) return;
  ResolutionPreset();
  InstallRunVehicleHooks();
}

void GameManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void GameManager::OnEnable() {
  // The lambda captures this, so the id is kept and OnDisable can end the subscription before the
  // object goes away.
  pauseRequestId_ = GeneralManager::OnPauseRequested.Subscribe([this](PauseRequest r) { HandlePauseRequest(r); });
  if (engine::Window* screen = engine::Window::Current()) {
    screenResizedId_ = screen->drawableResized.Subscribe([this] { RefitPresetToScreen(); });
  }
}

void GameManager::OnDisable() {
  GeneralManager::OnPauseRequested.Unsubscribe(pauseRequestId_);
  if (engine::Window* screen = engine::Window::Current()) screen->drawableResized.Unsubscribe(screenResizedId_);
}

void GameManager::HandlePauseRequest(PauseRequest request) {
  if (Instance != this) return;
  if (request == PauseRequest::Toggle) {
    Pause();
  } else {
    PauseOnly();
  }
}

void GameManager::Start() {
  if (Instance != this) return;
  timeScoreDebug = 0.0f;
  // Also marks the first stage owned under its old and current key.
  KeyMigration::Run();
  FirstStartDefaults();
  pp = engine::FindObjectOfType<engine::PostEffect>();
  StartRoutine(RefreshPP());
  startBoostUsed = false;
  gameStartTime = 0.0f;
}

void GameManager::Update() {
  if (Instance != this) return;
  UpdateStartBoost();
  TickSuperBoost();
  TickRunClock();
}

void GameManager::UpdateStartBoost() {
  if (!gameSceneLoaded || startBoostUsed || !AcceleratePressed(!canChangeReso)) return;
  // The first press after the load decides; one during the countdown uses the chance up.
  startBoostUsed = true;
  // With the start at 20.0 s, a press at 20.3 gives a one-second boost and a press at 20.6 gives
  // nothing. A gameStartTime of 0 means the countdown is still running.
  if (gameStartTime > 0.0f && Now() - gameStartTime < kStartBoostWindow) ForceBoost(1.0f);
}

void GameManager::TickSuperBoost() {
  if (!playerSuperBoost) return;
  // Adds up the time really spent boosting, from the 0 set in SuperBoostFX. The total decides the
  // long-boost bonus when ResetMeter ends the boost.
  currentBoost += engine::Engine::Get().clock().deltaTime();
  if (Now() > superBoostEndTime) ResetMeter();
}

void GameManager::TickRunClock() {
  // A gameStartTime of 0 stands for no run, so neither the clock nor the score manager ticks in
  // the menu, during the countdown or after the end.
  if (gameStartTime <= 0.0f || gameOver) return;
  timeScoreDebug += engine::Engine::Get().clock().deltaTime();
  if (ScoreManager::Instance) ScoreManager::Instance->GameUpdate();
}

void GameManager::LoadGameLevel(LevelName x, bool twoWayTraffic, int levelTrafficSpeed) {
  // A stage that is not owned goes to BuyLevel and the call ends there, with the current level,
  // traffic direction and speed unchanged. Even after a purchase the caller has to ask again to
  // load it.
  if (StoreKeys::StageBought.For(x).Get() <= 0) {
    if (ScoreManager::Instance) ScoreManager::Instance->BuyLevel(x);
    return;
  }
  currentLevel = x;
  if (ScoreManager::Instance) ScoreManager::Instance->SelectLevel(x);
  twoWay = twoWayTraffic;
  trafficSpeed = levelTrafficSpeed;
  if (auto* page = engine::FindObjectOfType<StageTutorialPage>()) page->TutorialOpen(std::string(LevelNameText(x)));
  if (ScoreManager::Instance) goalLinePos = ScoreManager::Instance->getGoalLinePos(currentLevel);
}

void GameManager::GameSceneLoaded(bool status) {
  gameSceneLoaded = status;
  // Clearing the start time stops the run clock and makes getPlayerDist return 0 until the next
  // GameStart.
  if (!status) {
    startBoostUsed = false;
    gameStartTime = 0.0f;
    timeScoreDebug = 0.0f;
  }
  timeAttack = true;
}

void GameManager::GameStart() {
  MyDebug::Log(std::string("GameStart. twoWay:") + BoolText(twoWay) + ", trafficSpeed:" + std::to_string(trafficSpeed));
  bombTargets_.reserve(kBombRoom);
  player = engine::FindObjectOfType<Strada_PlayerHandler>();
  carCamera = engine::FindObjectOfType<Strada_CarCamera>();
  myBulletTime = gameObject().GetComponent<BulletTimeComponent>();

  laneBoostReady = false;
  laneBoostTime = 0.0f;
  laneBoostLoadingPercent = 0.0f;
  manualBoostMeter = 0;
  manualBoostMeterGoal = 5;

  goal = false;
  killedByDestroyer = false;
  goldenCarSpawned = false;
  // AddDuration walks through this shuffled order, and AddBonusTime takes its first entry.
  MyUtils::shuffledIntegers(pos);
  longestBoost = 0.0f;
  timesUp = false;
  playerSuperBoost = false;
  currentNearMisses = 0;
  wreckedCops = 0;
  collectedItems = 0;
  wrecks = 0;
  gameEndTime = 0.0f;
  gameDuration = 0.0f;
  timeScoreDebug = 0.0f;
  gameOver = false;
  // Drops a finished run that was never banked, so StoreHighscore cannot store it with the
  // counters of the new one.
  runToBank_ = false;
  bankedRun_.reset();
  if (ScoreManager::Instance) ScoreManager::Instance->GameStart();
  // From here on the run counts: the clock ticks, the start-boost window opens and an ending can
  // be banked.
  gameStartTime = Now();
  TakeCameraAnimation();
  // Made hidden now, so a checkpoint mid-run only shows them.
  MakeMarker(multiplierX2, multiplierTemplate);
  MakeMarker(star, starTemplate);
  if (MainosManager::Instance) MainosManager::Instance->GameStart();
  // The HUD resets its boost bar, lane-boost gauge and next-bonus note from this.
  RunEvents::OnRunStarted.Invoke();
}

void GameManager::GameOver(bool explode) {
  // The first ending wins. A crash just after the time ran out changes neither the duration nor
  // the cause that was sent, and starts no second results display.
  if (gameOver) return;
  gameOver = true;
  // An ending before the countdown released the car closes no run.
  runToBank_ = gameStartTime > 0.0f;
  gameEndTime = Now();
  gameDuration = gameEndTime - gameStartTime;
  // Comes before ResetMeter, so a long-boost bonus paid there is worth 1000 points and not 2000.
  MultiplierWearOff();
  if (playerSuperBoost) {
    superBoostEndTime = 0.0f;
    ResetMeter();  // still records the boost and may pay the long-boost bonus
  }
  startBoostUsed = false;
  if (explode) CrashPlayer();
  // The curved world stops bending on this.
  RunEvents::OnRunEnded.Invoke(Ending());
  // Must follow ResetMeter, which may have just raised the value. Cutting to hundredths turns
  // 9.999 into 9.99, which stays below the 10 seconds of the achievement.
  longestBoost = std::floor(longestBoost * 100.0f) / 100.0f;
  if (longestBoost >= kLongBoost && GPManager::Instance) {
    GPManager::Instance->ReportAchievementProgress("achievement_one_long_boost", 100.0);
  }
  if (auto* results = engine::FindObjectOfType<RunResultsScreen>()) StartRoutine(results->DisplayResults(Player()));
}

void GameManager::StoreHighscore(int score) {
  Strada_PlayerHandler* car = Player();
  // Needs a run that GameOver marked as countable and a player to read from. The mark is cleared
  // before banking, so a second call does nothing.
  if (!runToBank_ || !car) return;
  runToBank_ = false;
  const RunTally run = TallyRun(*car, score);
  // Stays empty when there is no results screen to supply the earning rates; the run is banked all
  // the same.
  std::optional<RunEarnings> earnings;
  if (const auto* results = engine::FindObjectOfType<RunResultsScreen>()) {
    earnings = RunEarnings::Of(run, results->earningRates(), ScoreManager::Instance ? ScoreManager::Instance->getMultiplier() : 1.0f);
  }
  bankedRun_ = RunBank::Bank(run, earnings);
}

RunTally GameManager::TallyRun(const Strada_PlayerHandler& car, int score) const {
  // Joins the player's own counters with those kept here. After GameOver, longestBoost is already
  // cut to hundredths and getTimeScore returns the fixed duration.
  RunTally run;
  run.stage = currentLevel;
  run.score = static_cast<float>(score);
  run.distance = car.distance;
  run.nearMisses = car.nearMisses;
  run.policeNearMisses = car.nearMissedCops;
  run.boostSeconds = car.boostSecondsTotal;
  run.oppositeSeconds = car.opposideDirectionTotal;
  run.wrecks = wrecks;
  run.wreckedCops = wreckedCops;
  run.longestBoost = longestBoost;
  run.runSeconds = getTimeScore();
  run.goal = goal;
  run.timesUp = timesUp;
  run.twoWay = twoWay;
  run.goalLinePos = goalLinePos;
  return run;
}

int GameManager::getHighscore(LevelName levelName) const { return StoreKeys::StageBest.For(levelName).Get(); }

float GameManager::getRaceTime(LevelName levelName) const { return StoreKeys::StageRace.For(levelName).Get(); }

RunEnding GameManager::Ending() const {
  // The order settles runs with several flags set: reaching the goal beats an instant kill, which
  // beats running out of time. With no flag set the run ended in a crash.
  if (goal) return RunEnding::Goal;
  if (killedByDestroyer) return RunEnding::InstantKill;
  if (timesUp) return RunEnding::TimeUp;
  return RunEnding::Crash;
}

void GameManager::CrashPlayer() {
  engine::GameObject* live = playerGO.get();
  engine::GameObject* copy = playerCopy.get();
  // The swap needs both the marked player and the copy made by CarCopyData. Without them the crash
  // still shakes the camera and slows time.
  if (live && copy) {
    if (playerBody) playerBody->SetActive(false);
    if (playerWheels) playerWheels->SetActive(false);
    // The copy has waited where the car stood when it was made, so it is moved to the crash before
    // it becomes visible.
    copy->transform().SetPosition(live->transform().position());
    copy->SetActive(true);
    if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
      body->SetMass(1500.0f);
      // A kinematic body would ignore the pushes below, so this has to come first.
      body->SetKinematic(false);
      body->SetUseGravity(true);
      engine::Random& rng = engine::Rng();
      const float r = rng.Range(-0.5f, 0.5f);
      // The sideways part lies between -5 and 5, with a fixed 10 up and 60 along the road, so the
      // wreck flies onwards with a slight random drift.
      body->AddForce({r * 10.0f, 10.0f, 60.0f}, engine::ForceMode::VelocityChange);
      const float a = rng.Range(-1.0f, 1.0f);
      const float b = rng.Range(1.0f, 2.0f);
      const float c = rng.Range(0.0f, 1.0f);
      body->AddTorque({a * 50.0f, b * 50.0f, c * 50.0f}, engine::ForceMode::VelocityChange);
    }
    // Undoes the switch-off in CarCopyData, so the wreck can hit things from now on. The true
    // argument extends the search to inactive children.
    if (auto* box = copy->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(true);
    if (crashParticles) crashParticles.Instantiate(copy->transform().position(), copy->transform().rotation(), &copy->transform());
  }
  ShakeCamera(0.75f);
  // Looked up again for a crash that comes before GameStart has cached the component.
  if (!myBulletTime) myBulletTime = gameObject().GetComponent<BulletTimeComponent>();
  if (myBulletTime) myBulletTime->DoBulletTime(true, 2.0f);
}

void GameManager::CarCopyData(engine::Transform& root, engine::Transform& body, engine::Transform& wheels) {
  engine::GameObject* copy = engine::CreateObject("playerCopy");
  // Hidden before any part is added, so the copy is not seen until CrashPlayer activates it.
  copy->SetActive(false);
  // The copy takes the root's place before the parts are cloned at their world positions. They so
  // keep their offsets from the root when CrashPlayer moves the copy.
  copy->transform().SetPositionAndRotation(root.position(), root.rotation());
  playerCopy = copy;
  // The live body and wheels are remembered because CrashPlayer hides them when the copy takes
  // over.
  playerBody = &body.gameObject();
  playerWheels = &wheels.gameObject();
  engine::GameObject* bodyCopy = engine::Instantiate(body.gameObject(), body.position(), body.rotation(), &copy->transform());
  engine::Instantiate(wheels.gameObject(), wheels.position(), wheels.rotation(), &copy->transform());
  // The hidden copy must never collide.
  if (auto* box = bodyCopy->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(false);
  copy->AddComponent<engine::Rigidbody>();
}

void GameManager::MarkPlayer(engine::GameObject& go) { playerGO = &go; }

void GameManager::AddDuration(bool wasCop) {
  // Wrecks pay only during a super boost; outside one the call changes nothing.
  if (!playerSuperBoost) return;
  Strada_PlayerHandler* handler = Player();
  if (handler) handler->WreckedTraffic();
  wrecks = engine::SaturatingAdd(wrecks, 1);
  // Each wreck takes the next entry of pos. At the end of the list it is shuffled again and the
  // walk restarts at 0.
  if (++posId >= static_cast<int>(pos.size())) {
    posId = 0;
    MyUtils::shuffledIntegers(pos);
  }
  const int value = wasCop ? 300 : 200;
  if (wasCop) wreckedCops = engine::SaturatingAdd(wreckedCops, 1);
  // AddScore applies the multiplier itself, so value stays unmultiplied here and the event below
  // multiplies it separately. A police wreck at multiplier 2 adds 600 points and reports 600.
  AddScore(value);
  if (SoundManager::Instance) SoundManager::Instance->TimeAdd();
  superBoostEndTime += bonusMultiplier < 2 ? bonusBoostSeconds : bonusBoostSeconds * 1.2f;
  if (handler) handler->AddTime(bonusTimeAttackSeconds);
  // However many wrecks follow each other, the boost never has more than superBoostDuration left.
  // If that were 5 s, with 4 s remaining and a bonus of 3 s, the result would be 5 s and not 7.
  const float cap = Now() + static_cast<float>(superBoostDuration);
  if (superBoostEndTime > cap) superBoostEndTime = cap;
  ShakeCamera(0.6f);
  // The HUD shows the unscaled boost seconds, whatever the multiplier added.
  RunEvents::OnWreckPaid.Invoke({bonusMultiplier * value, wasCop, static_cast<float>(pos[static_cast<size_t>(posId)]),
                                 bonusBoostSeconds, bonusTimeAttackSeconds});
}

void GameManager::GotHit() {
  if (Strada_PlayerHandler* handler = Player()) handler->GotHit();
  // Each hit restarts the 0.4 s during which isReceivingDamage returns true.
  damageTreshold = Now() + kDamageWindow;
}

bool GameManager::isReceivingDamage() const { return Now() < damageTreshold; }

void GameManager::BombNearbyTraffic() {
  Strada_PlayerHandler* handler = Player();
  if (!handler) return;
  const engine::Vec3 at = handler->transform().position();
  bombTargets_.clear();
  engine::FindObjectsOfType(bombTargets_);
  for (TrafficTarget* car : bombTargets_) {
    // Only the distance along z counts, ahead or behind, so a car in a far lane is hit just like
    // one in the player's own.
    if (std::abs(car->worldPosition().z - at.z) < kBombReach) car->Bombed(at);
  }
}

void GameManager::CoinSource(const engine::Vec3& position) {
  RunEvents::OnCoinBurst.Invoke(position);
  StartRoutine(CoinBurst(position));
}

// The position is taken by value because the routine runs on after CoinSource has returned, when a
// reference could dangle. One coin appears per frame, which spreads the burst over 12 frames.
engine::Routine GameManager::CoinBurst(engine::Vec3 position) {
  for (int k = 0; k < kCoinBurstCount; ++k) {
    if (coinTemplate) {
      const engine::Vec3 offset = engine::Rng().OnUnitSphere() * 2.0f;
      coins_.Take(coinTemplate, position + offset, engine::Rng().Rotation());
    }
    co_await engine::EndOfFrame{};
  }
}

void GameManager::Collect() {
  collectedItems = engine::SaturatingAdd(collectedItems, 1);
}

void GameManager::Pause() {
  // This call toggles: it pauses a running game and resumes a paused one.
  if (auto* options = engine::FindObjectOfType<Strada_OptionsHandler>()) options->ResumeGame();
}

void GameManager::PauseOnly() {
  const Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance();
  // Pause() toggles, so calling it on a paused game would resume it. Without a gameplay handler
  // the state is unknown and nothing happens.
  if (flow && !flow->paused) Pause();
}

engine::Vec3 GameManager::getPlayerPos() {
  Strada_PlayerHandler* handler = Player();
  // Without a player the origin is returned, which callers cannot tell from a car that really
  // stands there.
  return handler ? handler->transform().position() : engine::Vec3(0.0f);
}

engine::Transform* GameManager::getPlayer() {
  Strada_PlayerHandler* handler = Player();
  return handler ? &handler->transform() : nullptr;
}

float GameManager::getPlayerDist() {
  // The z position counts as distance only once the run has started; before that the result is 0.
  if (gameStartTime <= 0.0f) return 0.0f;
  return getPlayerPos().z;
}

float GameManager::getTimeScore() const {
  // GameStart sets gameEndTime to 0, so a run in progress falls through to the summed frame times.
  // After GameOver the fixed duration is returned instead.
  if (gameStartTime > 0.0f && gameEndTime > 0.0f && gameDuration >= 0.0f) return gameDuration;
  return timeScoreDebug;
}

// ---- Boost meter, multiplier, stars, bonus time and score ----

void GameManager::AddMeter() {
  // Near misses during a boost are not saved up for the next one.
  if (playerSuperBoost || cheatMode) return;
  currentNearMisses = engine::SaturatingAdd(currentNearMisses, 1);
  // With a target of 4, the third near miss reports 0.75 below, and the fourth starts the boost
  // and reports 1. The count stays full until ResetMeter clears it.
  if (currentNearMisses >= targetNearMisses) {
    StartSuperBoost(static_cast<float>(superBoostDuration), false);
    if (Strada_PlayerHandler* handler = Player()) handler->Kick(10);
  }
  RunEvents::OnMeterStep.Invoke(static_cast<float>(currentNearMisses) / static_cast<float>(targetNearMisses));
  ShakeCamera(0.15f);
}

void GameManager::ForceBoost(float t) {
  if (playerSuperBoost) return;
  // This boost is not earned by near misses, so those collected so far are lost, while the meter
  // is still reported as full below.
  currentNearMisses = 0;
  StartSuperBoost(t, true);
  if (Strada_PlayerHandler* handler = Player()) handler->Kick(17);
  RunEvents::OnMeterStep.Invoke(1.0f);
  ShakeCamera(0.15f);
}

void GameManager::StartSuperBoost(float seconds, bool forced) {
  playerSuperBoost = true;
  superBoostEndTime = Now() + seconds;
  // The boost bar takes its boost look from this, before the effects start.
  RunEvents::OnBoostStarted.Invoke({seconds, forced});
  SuperBoostFX(true);
}

void GameManager::ResetMeter() {
  playerSuperBoost = false;
  SuperBoostFX(false);
  // currentBoost still holds the whole length here, because SuperBoostFX clears it only when a
  // boost starts.
  RunEvents::OnBoostEnded.Invoke(currentBoost);
  currentNearMisses = 0;
}

void GameManager::SuperBoostFX(bool status) {
  if (SoundManager::Instance) SoundManager::Instance->BoostMode(status);
  PlayBoostClip(status);
  if (status) {
    currentBoost = 0.0f;
    return;
  }
  if (longestBoost < currentBoost) longestBoost = currentBoost;
  // Time added by wrecks or checkpoints belongs to the same boost, so a chain of short extensions
  // can reach the 10 seconds.
  if (currentBoost >= kLongBoost) {
    AddScore(1000);
    QueueScoreBanner("LONG BOOST!", "+1000");
    RunEvents::OnLongBoost.Invoke(1000);
  }
}

void GameManager::InstaBoost() {
  // Leaves the meter one short, for example 4 of 5, so the step in AddMeter completes it and
  // starts the boost the usual way.
  currentNearMisses = targetNearMisses - 1;
  AddMeter();
}

void GameManager::RestartBoostOrFillMeter() {
  if (playerSuperBoost) {
    // A running boost gets its full duration counted from now; what was left of it is not added on
    // top.
    superBoostEndTime = Now() + static_cast<float>(superBoostDuration);
  } else {
    currentNearMisses = targetNearMisses - 1;
    AddMeter();
  }
}

void GameManager::MultiplierBonus() {
  // A second golden car within the 5 s neither stacks nor extends.
  if (gameStartTime < 1.0f || gameOver || bonusMultiplier > 1) return;
  RestartBoostOrFillMeter();
  if (Strada_PlayerHandler* handler = Player()) handler->AddTime(2.0f);
  RunEvents::OnBonusSeconds.Invoke(2.0f);
  ShowMarkerOnPlayer(multiplierX2, multiplierTemplate);
  bonusMultiplier = 2;
  // Ends double scoring after 5 s of play, unless GameOver has already done so.
  Invoke("MultiplierWearOff", [this] { MultiplierWearOff(); }, 5.0f);
}

void GameManager::MultiplierWearOff() {
  if (multiplierX2) multiplierX2->SetActive(false);
  bonusMultiplier = 1;
}

void GameManager::BonusCheckpoint() {
  if (gameOver) return;
  if (SoundManager::Instance) SoundManager::Instance->BonusCollected();
  if (ScoreManager::Instance) ScoreManager::Instance->AddStar(currentLevel);
  Strada_PlayerHandler* handler = Player();
  // The bombing runs before the boost is renewed, so its effects meet whatever boost state the
  // player arrived with.
  BombNearbyTraffic();
  RestartBoostOrFillMeter();
  if (handler) handler->AddTime(2.0f);
  RunEvents::OnBonusSeconds.Invoke(2.0f);
  ShowMarkerOnPlayer(star, starTemplate);
  QueueScoreBanner("NICE!", "");
  RunEvents::OnStar.Invoke();
  Invoke("StarWearOff", [this] { StarWearOff(); }, 2.0f);
}

void GameManager::StarWearOff() {
  if (!star) return;
  // Unlike the multiplier marker, the star is not hidden here; its own animation is started
  // instead.
  if (auto* anim = star->GetComponent<StarAnim>()) anim->Play();
}

void GameManager::AddBonusTime(int x) {
  if (Strada_PlayerHandler* handler = Player()) handler->AddTime(static_cast<float>(x));
  // Shown even when the clock has run out and nothing was added.
  RunEvents::OnTimeAdded.Invoke({x, static_cast<float>(pos[0])});
  ShakeCamera(0.6f);
}

void GameManager::AddScore(int x) {
  // The one place where bonus points are multiplied, so callers pass the plain value: 200 at
  // multiplier 2 adds 400. Without a player the points are dropped.
  if (Strada_PlayerHandler* handler = Player()) handler->score += static_cast<float>(x * bonusMultiplier);
}

MilestoneValues GameManager::milestoneValues() {
  MilestoneValues values;
  values.runTime = getTimeScore();
  values.wrecks = wrecks;
  // Run time and wrecks are kept here, the rest on the player. Without a player those other fields
  // keep their defaults.
  if (const Strada_PlayerHandler* handler = Player()) {
    values.score = handler->score;
    values.distance = handler->distance;
    values.nearMisses = handler->nearMisses;
    values.boostSeconds = handler->boostSecondsTotal;
  }
  return values;
}

void GameManager::BulletTime() {
  if (!myBulletTime) myBulletTime = gameObject().GetComponent<BulletTimeComponent>();
  // Much shorter than the 2 s a crash gets; a call during slow motion sets a new end time.
  if (myBulletTime) myBulletTime->DoBulletTime(true, 0.9f);
}

// ---- helpers ----

Strada_PlayerHandler* GameManager::Player() { return engine::FindCached(player); }

Strada_CarCamera* GameManager::CarCamera() { return engine::FindCached(carCamera); }

void GameManager::ShakeCamera(float seconds) {
  if (Strada_CarCamera* camera = CarCamera()) camera->Shake(seconds);
}

void GameManager::QueueScoreBanner(const std::string& text, const std::string& subtext) {
  if (GeneralManager* general = GeneralManager::Instance) {
    general->BanneriJono(BannerData(text, subtext, general->scoreIcon, false));
  }
}

void GameManager::MakeMarker(engine::Ref<engine::GameObject>& marker, const engine::Template& source) {
  // A marker that exists is kept, so GameStart and ShowMarkerOnPlayer can both call this without
  // making a second one.
  if (marker || !source) return;
  marker = source.Instantiate(engine::Vec3(0.0f), engine::kIdentity);
  if (marker) marker->SetActive(false);
}

void GameManager::ShowMarkerOnPlayer(engine::Ref<engine::GameObject>& marker, const engine::Template& source) {
  MakeMarker(marker, source);
  engine::GameObject* shown = marker.get();
  Strada_PlayerHandler* handler = Player();
  if (!shown) return;
  shown->SetActive(true);
  if (!handler) return;
  shown->transform().SetParent(&handler->transform());
  // Set after the parenting, so the marker sits at the offset from the car wherever it was before.
  // As a child it then travels along.
  shown->transform().SetPosition(handler->transform().position() + kMarkerOffset);
}

void GameManager::TakeCameraAnimation() {
  engine::Camera* main = engine::Camera::main();
  // Taken anew for each run. It stays null without a main camera or an animation on it, and
  // PlayBoostClip then does nothing.
  boostAnim = main ? main->gameObject().GetComponent<engine::Animation>() : nullptr;
}

void GameManager::PlayBoostClip(bool status) {
  engine::Animation* anim = boostAnim.get();
  if (!anim) return;
  // A boost can end while its opening clip still plays, so that clip is stopped before the other
  // one starts.
  if (anim->isPlaying()) anim->Stop();
  anim->Play(status ? boostOnAnim : boostOffAnim);
}

// --- resolution presets -------------------------------------------------------------

namespace {

// The screen the presets fit: the drawable area of a desktop window, the resolution itself
// where the game owns the whole screen (headless, phones).
struct ScreenShape {
  int width;
  int height;
};

std::optional<ScreenShape> Screen() {
  const engine::Window* screen = engine::Window::Current();
  if (!screen) return std::nullopt;
  return ScreenShape{screen->drawableWidth(), screen->drawableHeight()};
}

// `size` over the screen's long-to-short ratio, in 32-bit floats, halves to even.
int ShortSide(int size, float ratio) { return static_cast<int>(std::nearbyint(static_cast<float>(size) / ratio)); }

}  // namespace

void GameManager::ResolutionPreset() {
  // A stored step takes precedence. Without one the resolution changes only if the screen exceeds
  // the last preset, which is taken as the largest.
  if (StoreKeys::ResolutionStep.Has()) {
    RestorePresetResolution();
    return;
  }
  engine::Window* screen = engine::Window::Current();
  const std::optional<ScreenShape> shape = Screen();
  if (!screen || !shape || resos.empty()) return;
  const int largest = resos.back();
  if (shape->width > largest || shape->height > largest) {
    const bool landscape = shape->width > shape->height;
    const int longSide = std::max(shape->width, shape->height);
    const int shortSide = std::min(shape->width, shape->height);
    // If the largest preset were 1920, a 2560x1440 screen would have a ratio of 1.78 and a short
    // side of 1080. Landscape then asks for 1920x1080 and portrait for 1080x1920.
    const int capped = ShortSide(largest, static_cast<float>(longSide) / static_cast<float>(shortSide));
    if (canChangeReso) {
      if (landscape) {
        screen->SetResolution(largest, capped, fullscreen);
      } else {
        screen->SetResolution(capped, largest, fullscreen);
      }
    }
  }
  StoreCurrentResolution();
}

void GameManager::RestorePresetResolution() {
  int step = StoreKeys::ResolutionStep.Get();
  // A stored step can lie outside the current preset list; it then falls back to the first entry
  // instead of indexing past the end.
  if (step < 0 || step >= static_cast<int>(resos.size())) step = 0;
  currentResoID = step;
  if (!resos.empty()) ApplyPreset(resos[static_cast<size_t>(step)]);
}

void GameManager::ResolutionMin() { ResolutionStepTo(0); }

// An empty list gives step -1, which ResolutionStepTo rejects.
void GameManager::ResolutionMax() { ResolutionStepTo(static_cast<int>(resos.size()) - 1); }

void GameManager::ResolutionStepTo(int step) {
  if (step < 0 || step >= static_cast<int>(resos.size())) return;
  currentResoID = step;
  // The step is saved even when canChangeReso is false; RequestPreset then leaves the window as it
  // is.
  StoreKeys::ResolutionStep.Set(step);
  ApplyPreset(resos[static_cast<size_t>(step)]);
}

void GameManager::ResolutionChange() { StartRoutine(ResoChanger()); }

void GameManager::RequestPreset(int size) {
  engine::Window* screen = engine::Window::Current();
  const std::optional<ScreenShape> shape = Screen();
  if (!screen || !shape || !canChangeReso) return;
  // Here size is the width and the height follows from the window's shape: 1280 gives 720 on a
  // 16:9 window. In portrait the ratio is below 1, so the height comes out larger than the width.
  const float ratio = static_cast<float>(shape->width) / static_cast<float>(shape->height);
  screen->SetResolution(size, ShortSide(size, ratio), fullscreen);
}

void GameManager::ApplyPreset(int size) {
  RequestPreset(size);
  StoreCurrentResolution();
}

void GameManager::StoreCurrentResolution() {
  const engine::Window* screen = engine::Window::Current();
  if (!screen) return;
  StoreKeys::CurrentResolution.Set(std::to_string(screen->width()) + "x" + std::to_string(screen->height()));
}

void GameManager::FirstStartDefaults() {
  // ResolutionPreset may have stored the resolution in Awake but never stores a step. A fresh
  // store therefore still gets past this test and receives the first preset and quality level 0.
  if (StoreKeys::ResolutionStep.Has() && StoreKeys::CurrentResolution.Has()) return;
  ResolutionMin();
  if (engine::Window* screen = engine::Window::Current()) screen->SetQualityLevel(0);
}

void GameManager::RefitPresetToScreen() {
  // The player gave the window another shape: the preset keeps its width and takes the new shape.
  if (Instance != this || !StoreKeys::ResolutionStep.Has()) return;
  if (currentResoID >= 0 && currentResoID < static_cast<int>(resos.size())) ApplyPreset(resos[static_cast<size_t>(currentResoID)]);
}

engine::Routine GameManager::ResoChanger() {
  if (resos.empty()) co_return;
  const int last = static_cast<int>(resos.size()) - 1;
  // With nothing stored, the last preset counts as the current one, so the first change wraps
  // round to the first preset.
  if (!StoreKeys::ResolutionStep.Has()) StoreKeys::ResolutionStep.Set(last);
  int next = StoreKeys::ResolutionStep.Get() + 1;
  // Four presets cycle 0, 1, 2, 3 and back to 0. A stored value outside the list also restarts at
  // 0.
  if (next > last || next < 0) next = 0;
  currentResoID = next;
  StoreKeys::ResolutionStep.Set(next);
  // The screen reports the new size only after the frame has been drawn.
  RequestPreset(resos[static_cast<size_t>(next)]);
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  StoreCurrentResolution();
  MyDebug::Log("Resolution changed: " + StoreKeys::CurrentResolution.Get());
}

engine::Routine GameManager::RefreshPP() {
  co_await engine::EndOfFrame{};
  // Read after the wait, because the effect found in Start may be gone by then.
  engine::PostEffect* effect = pp.get();
  if (!effect) {
    MyDebug::Log(" PP missing!");
    co_return;
  }
  // Switching the effect off and on makes it go through its disabling and enabling once more.
  effect->SetEnabled(false);
  effect->SetEnabled(true);
}
