/*
 * Steps a career along frame by frame, as a state machine whose state is the scene and panel in
 * front plus what this garage visit has done so far. AfterFrame lets a click under way finish,
 * waits out a settling pause, then has the handler for the current screen press at most one
 * button. Handlers read the game's state afresh, so a step that has taken effect leads on to the
 * next. visit_ lives from the first garage frame handled to the first stage frame handled, and the
 * results panel closes the loop: the run is recorded, then the garage is asked for again.
 */
#include "game/session/CareerDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiButton.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/core/GameManager.h"
#include "game/garage/LevelSelector.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/garage/Strada_ModificationUpgrade.h"
#include "game/hud/Strada_GameOverPanel.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/SceneNames.h"
#include "game/progression/StoreKeys.h"

namespace {

constexpr int kSettleFrames = 15;         // a player's pause between presses: the menu settles
constexpr double kRepeatSeconds = 2.0;    // before pressing the same button again: it may be working
constexpr int kNewScreenFrames = 30;      // a player takes in a new scene before pressing anything
constexpr double kPatienceSeconds = 30.0;  // real seconds a wanted button may stay out of reach
constexpr double kStuckSeconds = 3600.0;  // with nothing pressed at all: the career is stuck
// Indexed by the numeric value of UpgradeClass in OnUpgrades, so the order here must match that
// enum's.
constexpr const char* kUpgradeNames[] = {"speed", "handling", "brakes", "NOS", "turbo"};

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

engine::UiButton* ButtonOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::UiButton>() : nullptr;
}

engine::UiButton* ButtonUnder(engine::GameObject* root, const char* name) {
  engine::GameObject* object = root ? root->FindChild(name) : nullptr;
  return object ? object->GetComponent<engine::UiButton>() : nullptr;
}

std::string CarName(int car) {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  if (!catalogue || car < 0 || car >= static_cast<int>(catalogue->cars.size())) return "?";
  return catalogue->cars[static_cast<size_t>(car)].vehicleName;
}

bool Owns(LevelName stage) { return StoreKeys::StageBought.For(stage).Get() > 0; }

// The first match wins: a run that has both its goal and its time-up flag set is logged as "goal",
// and "crash" is what remains when no other cause is set.
const char* Ending(const RunTally& run) {
  if (run.goal) return "goal";
  if (run.timesUp) return "time";
  if (GameManager::Instance && GameManager::Instance->killedByDestroyer) return "instant kill";
  return "crash";
}

}  // namespace

CareerDriver::CareerDriver(engine::Engine& engine, engine::Input& input, int runs, CareerLog& log)
    : engine_(engine), hands_(input), log_(log), runs_(runs) {}

double CareerDriver::Now() const { return engine_.clock().unscaledTimeAsDouble(); }
double CareerDriver::Hours() const { return Now() / 3600.0; }

void CareerDriver::Fail(const std::string& problem) {
  if (problem_.empty()) problem_ = problem;
}

bool CareerDriver::AfterFrame() {
  if (!problem_.empty()) return true;
  std::string problem;
  if (!hands_.AfterFrame(problem)) Fail(problem);
  if (!problem_.empty()) return true;
  if (hands_.busy()) return false;
  if (const std::string& scene = engine_.scenes().activeSceneName(); scene != scene_) {
    scene_ = scene;
    settleFrames_ = kNewScreenFrames;
  }
  // The frame that notices a new scene counts too: 30 is set and drops to 29 at once, so a handler
  // first runs on the 31st frame.
  if (settleFrames_ > 0) {
    --settleFrames_;
    return false;
  }
  if (done()) return true;
  ActOnScreen();
  // Measured from the last accepted press in unscaled time, so pausing the game does not stop the
  // count, and a single run that needs no press for over an hour fails here too.
  if (Now() - lastPressAt_ > kStuckSeconds) Fail("nothing to press on " + engine_.scenes().activeSceneName() + " for an hour");
  log_.presses = hands_.pressed;
  return !problem_.empty() || done();
}

void CareerDriver::ActOnScreen() {
  const std::string& scene = engine_.scenes().activeSceneName();
  if (scene == SceneNames::kAgreement) {
    PressNamed("AgreementCanvas", "Accept");
  } else if (scene == SceneNames::kTitle) {
    OnTitle();
  } else if (scene == SceneNames::kMainMenu) {
    OnMainMenu();
  } else if (ParseLevelName(scene)) {
    OnStage();
  }
}

void CareerDriver::Press(engine::UiButton* button, const std::string& wanted, bool repeatable) {
  // A player waits to see what a press did before pressing it again, except to browse.
  const bool again = !hands_.pressed.empty() && button && hands_.pressed.back() == PlayerHands::PathOf(*button);
  // Returning here leaves the patience timer alone: a button just pressed is being given time, not
  // counted as out of reach. A different button goes ahead without the two seconds.
  if (again && !repeatable && Now() - lastPressAt_ < kRepeatSeconds) return;
  std::string refused = wanted + " is not there";
  if (button && hands_.Press(*button, refused)) {
    lastPressAt_ = Now();
    waitingFor_.clear();
    settleFrames_ = kSettleFrames;
    return;
  }
  // The timer is keyed on the text in `wanted`, so wanting something else starts it again. A
  // button first refused at 100 s may be refused until 130 s; the next refusal after that ends the
  // career, with the latest refusal as its reason.
  if (waitingFor_ != wanted) {
    waitingFor_ = wanted;
    waitingSince_ = Now();
  } else if (Now() - waitingSince_ > kPatienceSeconds) {
    Fail("waited " + std::to_string(static_cast<int>(kPatienceSeconds)) + " s to press " + wanted + ": " + refused);
  }
}

void CareerDriver::PressNamed(const char* under, const char* name, bool repeatable) {
  Press(ButtonUnder(engine::FindObject(under), name), std::string(under) + "/" + name, repeatable);
}

void CareerDriver::OnTitle() {
  const engine::GameObject* notice = engine::FindObject("WhatsNew");
  if (notice && notice->activeInHierarchy()) {
    PressNamed("WhatsNew", "Ok");
  } else {
    PressNamed("TitleCanvas", "Play");
  }
}

void CareerDriver::OnMainMenu() {
  Strada_MainMenuHandler* menu = Strada_MainMenuHandler::Instance();
  if (!menu) return;
  // Back in the garage, the next results panel belongs to a new run, so recording is armed again.
  runRecorded_ = false;
  if (log_.runs.empty() && !noted_) {
    log_.Note(0, Hours());
    noted_ = true;
  }
  // Planned once and kept for the whole visit: planning again after a purchase would see fewer
  // coins and a different next car or stage, and could add purchases.
  if (!visit_) {
    visit_.emplace();
    visit_->plan = policy_.PlanVisit();
    visit_->upgradeCoins = visit_->plan.upgradeCoins;
  }
  if (Shown(menu->rewardMenu)) {
    PressNamed("RewardPanel", "Skip");  // the career counts what play earns
  } else if (Shown(menu->carSelectionMenu)) {
    OnCarStand(*menu);
  } else if (Shown(menu->sceneSelectionMenu)) {
    if (LevelSelector* selector = engine::FindObjectOfType<LevelSelector>()) OnStageSelector(*selector);
  } else if (Shown(menu->modificationMenu)) {
    if (Strada_ModHandler* mods = engine::FindObjectOfType<Strada_ModHandler>()) OnUpgrades(*mods);
  } else if (Shown(menu->tutorialMenu)) {
    PressNamed("Tutorial", "Go");
  }
}

// Cars first (the one to buy, then the one to drive, and its upgrades), then on to the stages.
void CareerDriver::OnCarStand(Strada_MainMenuHandler& menu) {
  Visit& visit = *visit_;
  // Ownership is read from the store, so once the purchase registers `buying` turns false and the
  // same function moves on. Planning car 2 while owning 0 and 1, it browses to 2, buys, then
  // CarToDrive gives 2, which is selected before any upgrades.
  const bool buying = visit.plan.car && !CareerPolicy::OwnsCar(*visit.plan.car);
  const int drive = buying ? *visit.plan.car : policy_.CarToDrive();
  if (menu.carIndex != drive) {
    PressNamed("CarSelection", "Next", true);
  } else if (buying) {
    // This branch runs again until the store shows the car as owned; carPressed keeps the purchase
    // from being listed twice.
    if (!visit.carPressed) visit.bought.push_back("car " + CarName(drive));
    visit.carPressed = true;
    Press(ButtonOf(menu.buyCarButton), "the stand's buy button for " + CarName(drive));
  } else if (StoreKeys::SelectedPlayerCarIndex.Get() != drive) {
    Press(ButtonOf(menu.selectCarButton), "the stand's select button for " + CarName(drive));
  } else if (visit.plan.upgrades && !visit.upgradesDone) {
    Press(ButtonOf(menu.modCarPanel), "the stand's MODIFY button");
  } else {
    PressNamed("CarSelection", "Onwards");
  }
}

// On the modification page: opens the upgrades, buys by the policy while the coins reach, and
// goes back to the stand.
void CareerDriver::OnUpgrades(Strada_ModHandler& mods) {
  Visit& visit = *visit_;
  if (!Shown(mods.upgradesClass)) {
    if (visit.upgradesDone) {
      PressNamed("Modifications", "Done");
    } else {
      Press(mods.upgradeButton.get(), "the UPGRADES tab");
    }
    return;
  }
  CareerPolicy::UpgradePrices prices;
  std::array<Strada_ModificationUpgrade*, CareerPolicy::kUpgradeCount> buttons{};
  std::vector<Strada_ModificationUpgrade*> rows;
  mods.upgradesClass->GetComponentsInChildren(rows);
  for (Strada_ModificationUpgrade* upgrade : rows) {
    const auto slot = static_cast<size_t>(upgrade->upgradeClass);
    buttons[slot] = upgrade;
    // A fully upgraded row leaves its price empty, which NextUpgrade reads as nothing left to buy.
    // A price is set only together with its button, so the slot chosen below has both.
    if (!upgrade->fullyUpgraded) prices[slot] = upgrade->upgradePrice;
  }
  const std::optional<UpgradeClass> next = visit.upgradesDone ? std::nullopt : CareerPolicy::NextUpgrade(prices, visit.upgradeCoins);
  if (!next) {
    visit.upgradesDone = true;
    PressNamed("Modifications", "Done");
    return;
  }
  const auto slot = static_cast<size_t>(*next);
  visit.upgradeCoins -= *prices[slot];
  visit.bought.push_back(std::string("upgrade ") + kUpgradeNames[slot] + " on " + CarName(policy_.CarToDrive()));
  Press(buttons[slot]->gameObject().GetComponent<engine::UiButton>(), std::string("the ") + kUpgradeNames[slot] + " upgrade");
}

void CareerDriver::OnStageSelector(LevelSelector& selector) {
  Visit& visit = *visit_;
  const bool buying = visit.plan.stage && !Owns(*visit.plan.stage);
  // Once the planned stage is owned the target comes from StageToPlay, which prefers stages not
  // yet played, so a newly bought last stage is the one started.
  const LevelName target = buying ? *visit.plan.stage : policy_.StageToPlay();
  if (selector.selectionID != static_cast<int>(target)) {
    PressNamed("StageSelection", "Next", true);
  } else if (buying) {
    if (!visit.stagePressed) visit.bought.push_back("stage " + std::string(LevelNameText(target)));
    visit.stagePressed = true;
    Press(ButtonOf(selector.buyStageButton), "the selector's buy button for " + std::string(LevelNameText(target)));
  } else {
    Press(selector.nextButton.get(), "the selector's play button for " + std::string(LevelNameText(target)));
  }
}

void CareerDriver::OnStage() {
  if (visit_) {
    // The purchases are held here until the run is banked, and dropping the visit makes the next
    // garage visit plan afresh.
    lastBought_ = std::move(visit_->bought);
    visit_.reset();
  }
  const Strada_GameOverPanel* panel = engine::FindCached(results_);
  const GameManager* gm = GameManager::Instance;
  // RecordRun dereferences the banked run, so a visible panel is not enough to go further.
  if (!panel || !Shown(panel->content) || !gm || !gm->bankedRun()) return;  // the run goes on
  if (!runRecorded_) {
    RecordRun();
    runRecorded_ = true;
    if (done()) return;
  }
  Press(ButtonUnder(panel->content.get(), "MainMenu"), "the results' MAIN MENU button");
}

void CareerDriver::RecordRun() {
  const RunBankReceipt& bank = *GameManager::Instance->bankedRun();
  const int car = StoreKeys::SelectedPlayerCarIndex.Get();
  CareerLog::Run run;
  run.run = static_cast<int>(log_.runs.size()) + 1;
  run.stage = LevelNameText(bank.run.stage);
  run.car = CarName(car);
  run.ended = Ending(bank.run);
  run.score = bank.run.score;
  run.runTime = bank.run.runSeconds;
  run.nearMisses = bank.run.nearMisses;
  run.coins = bank.coinsBanked;
  run.levelReward = bank.levelReward;
  run.currency = bank.currency;
  run.xp = StoreKeys::Xp.Get();
  run.level = ScoreManager::Instance ? ScoreManager::Instance->getCurrentLevel() : 0;
  run.playHours = Hours();
  run.boughtBefore = std::move(lastBought_);
  lastBought_.clear();
  policy_.Played(bank.run.stage, bank.coinsBanked, bank.run.runSeconds);
  log_.runs.push_back(std::move(run));
  // Follows the push, so the size is this run's number, counted from 1; 0 stands for the state
  // before the first run.
  log_.Note(static_cast<int>(log_.runs.size()), Hours());
}
