/*
 * Copies run state from the player handler and GameManager into the HUD widgets every frame.
 * Update handles panel movement and visibility, and LateUpdate then writes the texts and the
 * gauge; both return early while there is no player. The private Show helpers and SlideComboPanel
 * read player without testing it, so they must be called after that check. Notes of seconds gained
 * arrive through event subscriptions made in OnEnable and clear themselves with a delayed Invoke.
 * Widgets are optional: an unset reference is skipped.
 */
#include "game/hud/Strada_UIDashboardDisplay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/FadeInOutText.h"
#include "game/core/GameManager.h"
#include "game/core/RunEvents.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/core/utils/MyUtils.h"
#include "game/progression/ScoreManager.h"

namespace {

constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr std::array<engine::Vec4, 2> kBlinkColors{engine::Vec4(0, 0, 0, 1), engine::Vec4(1, 0, 0, 1)};
constexpr float kBlinkStep = 0.08f;  // unscaled seconds
constexpr float kComboHiddenShift = 500.0f;
constexpr float kFullGaugeSpeed = 260.0f;

// Finds the background image that encloses a text, so the whole panel can be moved or hidden
// through the text reference alone.
engine::Image* PanelOf(const engine::Ref<engine::Text>& text) {
  return text ? text->gameObject().GetComponentInParent<engine::Image>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

engine::Clock& Clock() { return engine::Engine::Get().clock(); }

}  // namespace

// Advances at most one colour per call and otherwise returns the stored one. A step at unscaled
// time 10.00 sets nextStep to 10.08, so calls before then keep the same colour however high the
// frame rate. The index starts at 0, so the first step goes to entry 1, red, and the next wraps
// back to black.
engine::Vec4 Strada_UIDashboardDisplay::BlinkColor() {
  const float now = Clock().unscaledTime();
  if (now >= blink_.nextStep) {
    blink_.index = (blink_.index + 1) % kBlinkColors.size();
    blink_.color = kBlinkColors[blink_.index];
    blink_.nextStep = now + kBlinkStep;
  }
  return blink_.color;
}

// Assigns only when the text differs, because LateUpdate calls this every frame with values that
// often have not changed.
void Strada_UIDashboardDisplay::SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

void Strada_UIDashboardDisplay::Awake() {
  comboMImage = PanelOf(combo);
  if (comboMImage) {
    // The resting position has to be captured here, before SlideComboPanel starts moving the
    // panel, since both of its slide targets are measured from it.
    if (auto* rect = comboMImage->gameObject().GetComponent<engine::RectTransform>()) comboDefPos = rect->anchoredPosition;
  }
  timeAttackImage = PanelOf(timeLeft);
}

void Strada_UIDashboardDisplay::OnEnable() {
  // The handlers capture this, so each id is kept and OnDisable must unsubscribe it; otherwise an
  // event could call into a disabled or destroyed display.
  spawnedId_ = Strada_PlayerHandler::OnPlayerSpawned.Subscribe([this](Strada_PlayerHandler* p) { player = p; });
  startedId_ = RunEvents::OnRunStarted.Subscribe([this] { ResetForRun(); });
  // One wreck pays into two clocks, so it raises the boost note and the run-time note together.
  wreckId_ = RunEvents::OnWreckPaid.Subscribe([this](const WreckPaid& wreck) {
    BoostPlusSeconds(wreck.boostSeconds);
    TimePlusSeconds(wreck.runSeconds);
  });
  timeAddedId_ = RunEvents::OnTimeAdded.Subscribe([this](const TimeBonus& bonus) { TimePlusSeconds(static_cast<float>(bonus.seconds)); });
  SetActive(goWrongWay, false);
}

void Strada_UIDashboardDisplay::OnDisable() {
  Strada_PlayerHandler::OnPlayerSpawned.Unsubscribe(spawnedId_);
  RunEvents::OnRunStarted.Unsubscribe(startedId_);
  RunEvents::OnWreckPaid.Unsubscribe(wreckId_);
  RunEvents::OnTimeAdded.Unsubscribe(timeAddedId_);
}

void Strada_UIDashboardDisplay::ResetForRun() {
  // Zero fails the gauge's val > 0 test, so this both empties the lane boost slider and hides it.
  LaneBoostUI(0.0f);
  DiamondInfo();
}

void Strada_UIDashboardDisplay::Update() {
  const Strada_PlayerHandler* p = player.get();
  if (!p) return;
  SlideComboPanel(Clock().deltaTime());
  SetActive(goWrongWay, p->opposideDirectionCurrent > 0.1f);
  ShowTimePanel();
}

// The panel holds the time text, so the text reads inactive once the panel is hidden: judged
// in the hierarchy, the panel can come back.
void Strada_UIDashboardDisplay::ShowTimePanel() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !timeLeft || !timeAttackImage) return;
  engine::GameObject& panel = timeAttackImage->gameObject();
  const bool textShown = timeLeft->gameObject().activeInHierarchy();
  if (!gm->timeAttack && textShown) panel.SetActive(false);
  if (gm->timeAttack && !textShown) panel.SetActive(true);
}

void Strada_UIDashboardDisplay::SlideComboPanel(float dt) {
  if (!comboMImage) return;
  auto* rect = comboMImage->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // A combo of 0 or 1 parks the panel 500 units left of its resting place; from 2 upwards it
  // slides back in.
  const engine::Vec2 target = player->combo > 1 ? comboDefPos : comboDefPos - engine::Vec2(kComboHiddenShift, 0.0f);
  // Covers a share of the remaining distance each frame, so the slide slows as it arrives. With dt
  // 0.02 the share is 0.1, and a 500 unit gap shrinks by 50. The clamp stops a frame longer than
  // 0.2 s from overshooting the target.
  rect->anchoredPosition += (target - rect->anchoredPosition) * std::clamp(dt * 5.0f, 0.0f, 1.0f);
}

void Strada_UIDashboardDisplay::LateUpdate() {
  const Strada_PlayerHandler* p = player.get();
  if (!p) return;
  ShowScore();
  SetText(speed, MyUtils::fixedText(p->speed, 0));
  // The gauge is linear up to kFullGaugeSpeed: 130 fills half of it, and higher speeds than 260
  // leave it full.
  if (speedMeter) speedMeter->fillAmount = std::clamp(p->speed / kFullGaugeSpeed, 0.0f, 1.0f);
  SetText(distance, MyUtils::fixedText(p->distance, 2));
  ShowBoostTimer();
  SetText(textWrongWay, MyUtils::fixedText(p->opposideDirectionCurrent, 1));
  ShowTimeLeft();
  SetText(combo, std::to_string(p->combo));
}

// A positive goalLinePos marks a race stage, where the score field shows progress in percent.
// Without a GameManager or a goal line it shows the plain score.
void Strada_UIDashboardDisplay::ShowScore() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || gm->goalLinePos <= 0) {
    SetText(tScore, "SCORE");
    SetText(score, MyUtils::fixedText(player->score, 0));
    return;
  }
  SetText(tScore, "RACE");
  // goalLinePos is used as a length measured from startZ, not as a world position. With startZ
  // 100, goalLinePos 2000 and the car at z 600, progress is 500 / 2000 = 0.25, shown as 25.0%.
  // From 1.0 on the text stays at 100%.
  const float p = (player->transform().position().z - static_cast<float>(gm->startZ)) / static_cast<float>(gm->goalLinePos);
  SetText(score, p < 1.0f ? MyUtils::fixedText(p * 100.0f, 1) + "%" : "100%");
}

// Runs every frame, with hideCall recording that the hide has already been scheduled. The first
// frame without a boost schedules it once, so the last value stays readable for a second; later
// frames do nothing until a boost begins again.
void Strada_UIDashboardDisplay::ShowBoostTimer() {
  const GameManager* gm = GameManager::Instance;
  if (gm && gm->playerSuperBoost) {
    // A boost that starts within that second must cancel the pending hide, or it would blank the
    // new boost's timer.
    if (hideCall) CancelInvoke("BoostDurHide");
    hideCall = false;
    SetActive(distBlock, false);
    SetActive(boostBlock, true);
    // Cuts to two decimals instead of rounding, so 3.457 reads 3.45 and the timer does not show
    // more than is left.
    SetText(highSpeed, MyUtils::floatText(std::floor(gm->currentBoost * 100.0f) / 100.0f));
  } else if (!hideCall) {
    hideCall = true;
    Invoke("BoostDurHide", [this] { BoostDurHide(); }, 1.0f);
  }
}

void Strada_UIDashboardDisplay::BoostDurHide() {
  SetText(highSpeed, "");
  SetActive(distBlock, true);
  SetActive(boostBlock, false);
}

void Strada_UIDashboardDisplay::ShowTimeLeft() {
  SetText(timeLeft, MyUtils::fixedText(player->timeLeft, 1));
  // The comparison is strict, so exactly 5.0 seconds already blinks.
  if (timeLeft) timeLeft->color = player->timeLeft > 5.0f ? kWhite : BlinkColor();
}

void Strada_UIDashboardDisplay::TimePlusSeconds(float x) {
  // Floors to one decimal: 2.57 seconds is announced as 2.5.
  SetText(timePlusSeconds, "+ " + MyUtils::floatText(std::floor(x * 10.0f) / 10.0f) + " SEC!");
  Invoke("HideTimePlus", [this] { SetText(timePlusSeconds, ""); }, 0.8f);
}

void Strada_UIDashboardDisplay::BoostPlusSeconds(float x) {
  SetText(boostPlusSeconds, "+ " + MyUtils::floatText(std::floor(x * 10.0f) / 10.0f) + " SEC!");
  Invoke("HideBoostPlus", [this] { SetText(boostPlusSeconds, ""); }, 0.8f);
}

void Strada_UIDashboardDisplay::DiamondInfo() {
  const GameManager* gm = GameManager::Instance;
  const ScoreManager* scores = ScoreManager::Instance;
  // Also false when either manager is absent, which keeps the next condition from reading a null
  // gm.
  const bool starsLeft = gm && scores && scores->getLevelStars(gm->currentLevel) < 5;
  // Both ends are exclusive, so a distance of 0 or of 9000 and above hides the panel at once
  // instead of showing it.
  if (starsLeft && gm->currentBonusDist > 0.0f && gm->currentBonusDist < 9000.0f) {
    SetText(diamondDist, MyUtils::floatText(gm->currentBonusDist) + " KM");
    SetActive(diamondUI, true);
    if (diamondUI) {
      if (auto* animation = diamondUI->GetComponent<engine::Animation>()) animation->Play("diamondInfo");
    }
    Invoke("HideDiamondInfo", [this] { SetActive(diamondUI, false); }, 3.0f);
  } else {
    SetActive(diamondUI, false);
  }
}

void Strada_UIDashboardDisplay::LaneBoostUI(float val) {
  if (!laneBoostSlider) return;
  // An empty or a full gauge is hidden, yet the value is still written below, so the slider is
  // current when it next appears.
  laneBoostSlider->gameObject().SetActive(val > 0.0f && val < 1.0f);
  laneBoostSlider->SetValue(val);
}

void Strada_UIDashboardDisplay::ShowBoostButtons(bool status) {
  // Switches the image components and leaves their game objects active.
  for (const auto& image : boostButtons) {
    if (image) image->SetEnabled(status);
  }
}

void Strada_UIDashboardDisplay::ShowNote(const std::string& text) {
  if (notifier) notifier->Play(text);
}

// Swaps the blocks back at once, without the one second delay ShowBoostTimer uses.
void Strada_UIDashboardDisplay::ManualReset() { BoostDurHide(); }
