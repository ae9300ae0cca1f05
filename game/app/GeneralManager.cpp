/*
 * Shows notices one at a time and answers smaller questions about pausing, dates, the window and
 * the daily reward. Enqueue adds a notice and ShowNext slides the panel in; Slid then starts the
 * hold, Update sees it expire, and Hide clears the panel and calls ShowNext again. banneriBusy
 * covers the notice on screen, queueBusy the whole run until the queue is empty, and
 * readyAndWaiting the hold. Slides, counts and holds use real time.
 */
#include "game/app/GeneralManager.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/CheatTarget.h"
#include "game/app/MoneyBump.h"
#include "game/app/RewardLedger.h"
#include "game/app/RunPhase.h"
#include "game/app/SoundManager.h"
#include "game/core/utils/SingleInstance.h"

GeneralManager* GeneralManager::Instance = nullptr;
engine::Event<PauseRequest> GeneralManager::OnPauseRequested;
engine::Event<const BannerData&> GeneralManager::OnBannerShown;
RewardLedger* GeneralManager::rewardLedger = nullptr;

namespace {

constexpr const char* kMainMenu = "MainMenu";

double RealNow() { return engine::Engine::Get().clock().unscaledTimeAsDouble(); }

// The whole decimal number of a counting notice; nothing for any other text.
bool ParseWholeNumber(const std::string& text, int& value) {
  // The number must fill the whole text: "250" passes, while "250 XP", "+250", an empty text and a
  // value too large for int are refused.
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

void GeneralManager::Awake() {
  ClaimSingleInstance(Instance, *this);
  shown_.Reserve(BannerQueue::kTextRoom);
}

void GeneralManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void GeneralManager::Start() {
  // A second instance that did not get the claim in Awake must not touch the panel or the reward.
  if (Instance != this) return;
  if (banneri) banneriTransform = banneri->GetComponent<engine::RectTransform>();
  // The labels keep room for any notice, so showing one allocates nothing.
  if (bannerTitle) bannerTitle->text.reserve(BannerQueue::kTextRoom);
  if (bannerUnlockName) bannerUnlockName->text.reserve(BannerQueue::kTextRoom);
  // The place in the scene is the hidden position. It has to be read before the first slide moves
  // the panel.
  if (banneriTransform) banneriStartPos = banneriTransform->anchoredPosition;
  SetPanelShown(false);
  // The reward's kind is drawn afresh after each application start.
  if (rewardLedger) rewardLedger->ClearOfferChoice();
}

// ---- the queue ----

void GeneralManager::BanneriJono(const BannerData& banner) {
  // The main menu blocks notices here only; BanneriKolikkoInfo and Cheat can still show theirs
  // there.
  if (preventBanners || engine::Engine::Get().scenes().activeSceneName() == kMainMenu) return;
  Enqueue(banner);
}

void GeneralManager::BanneriKolikkoInfo(const std::string& s, int r) {
  if (preventBanners) return;
  Enqueue(BannerData(s, std::to_string(r), coinIcon, true));
}

void GeneralManager::Enqueue(const BannerData& banner) {
  queueBusy = true;
  bannerJono.push_back(banner);
  // While a notice is up the new one just waits, and Hide will fetch it.
  if (!banneriBusy) ShowNext();
}

// Does nothing while a notice is up or the queue is empty, so it can be called without checking
// first.
void GeneralManager::ShowNext() {
  if (banneriBusy || bannerJono.empty()) return;
  banneriBusy = true;
  readyAndWaiting = false;
  // The notice is copied out before pop_front destroys the original; the labels and listeners
  // below read the copy.
  shown_ = bannerJono.front();
  bannerJono.pop_front();
  if (bannerTitle) bannerTitle->text = shown_.title;
  int count = 0;
  if (shown_.animateText && ParseWholeNumber(shown_.unlockName, count)) {
    StartCountUp(count);
  } else {
    // A counting notice whose detail is not a number shows it as it is.
    StopCountUp();
    SetDetail(shown_.unlockName);
  }
  OnBannerShown.Invoke(shown_);
  banneriTween.Kill();
  engine::RectTransform* rect = banneriTransform.get();
  if (!rect) {
    Slid();  // no panel to move: the notice only holds
    return;
  }
  rect->anchoredPosition = banneriStartPos;
  SetPanelShown(true);
  banneriTween = engine::TweenManager::To(rect->anchoredPosition, banneriEndPos, kSlideSeconds, rect)
                     .SetEase(engine::Ease::OutBack)
                     .SetClock(engine::TweenClock::Real)
                     .OnComplete([this] { Slid(); });
}

// Reached when the slide completes, or directly if there is no panel. The hold is counted from
// here, so the slide does not shorten the reading time.
void GeneralManager::Slid() {
  if (SoundManager::Instance) SoundManager::Instance->UnlockedSomething();
  readyAndWaiting = true;
  hideAt_ = RealNow() + kHoldSeconds;
}

void GeneralManager::Hide() {
  readyAndWaiting = false;
  hideAt_ = -1.0;
  if (engine::RectTransform* rect = banneriTransform.get()) rect->anchoredPosition = banneriStartPos;
  SetPanelShown(false);
  // This must be cleared before ShowNext, which would otherwise return at once and leave the queue
  // stuck.
  banneriBusy = false;
  StopCountUp();
  if (!bannerJono.empty()) {
    ShowNext();
  } else {
    queueBusy = false;
  }
}

// Works only during the hold. While the panel is still sliding in, readyAndWaiting is false and
// the call has no effect. The next notice in the queue follows at once.
void GeneralManager::SkipBanner() {
  if (!readyAndWaiting || !banneriBusy) return;
  banneriBusy = false;
  banneriTween.Kill();
  Hide();
}

void GeneralManager::CancelBanners() {
  readyAndWaiting = true;
  banneriBusy = false;
  banneriTween.Kill();
  // The queue is emptied before Hide, which would otherwise show the next notice; with nothing
  // left, Hide also clears queueBusy.
  bannerJono.clear();
  Hide();
}

void GeneralManager::SetPanelShown(bool shown) {
  if (banneri) banneri->SetActive(shown);
}

// ---- the count-up ----

void GeneralManager::StartCountUp(int target) {
  // Besides ending an earlier count, this resets shownCount_ to -1, so that the first value, 0,
  // differs from it and "+0" is written.
  StopCountUp();
  goal = target;
  animated = 0;
  coinTweenBusy = true;
  ShowCount(animated);
  // The tween only changes the number; Update copies it to the label each frame. On completion the
  // flag stops that copying, so the callback writes the final value itself.
  coinTween = engine::TweenManager::To(animated, goal, kCountSeconds, this)
                  .SetEase(engine::Ease::Linear)
                  .SetClock(engine::TweenClock::Real)
                  .OnComplete([this] {
                    coinTweenBusy = false;
                    ShowCount(goal);
                  });
}

void GeneralManager::StopCountUp() {
  coinTween.Kill();
  coinTweenBusy = false;
  shownCount_ = -1;
}

void GeneralManager::ShowCount(int value) {
  // Several frames can fall on the same whole number, and this saves building the text again for
  // them.
  if (value == shownCount_) return;  // the label only changes when the number does
  shownCount_ = value;
  SetDetail(std::string("+").append(std::to_string(value)));  // GCC 12 misreads "+" + to_string
}

void GeneralManager::SetDetail(const std::string& text) {
  if (bannerUnlockName) bannerUnlockName->text = text;
}

// ---- every frame, focus ----

void GeneralManager::Update() {
  if (Instance != this) return;
  const bool cancel = engine::Input::GetButtonDown(engine::Button::Cancel) || engine::Input::GetKeyDown(engine::Key::Escape);
  if (cancel) OnPauseRequested.Invoke(PauseRequest::Toggle);
  // The count is shown before the hold is tested, as Hide may end it in this same frame.
  if (coinTweenBusy) ShowCount(animated);
  // A negative hideAt_ means that no hold is running. The tolerance lets a hold that is due within
  // a hair's breadth end now and not a frame later.
  if (readyAndWaiting && hideAt_ >= 0.0 && RealNow() >= hideAt_ - engine::Clock::kDueTolerance) Hide();
}

void GeneralManager::OnApplicationFocus(bool hasFocus) {
  applicationHasFocus = hasFocus;
  // Losing focus asks only for a pause, never a toggle, so a game already paused is not set
  // running again. Regaining focus sends no request.
  if (!hasFocus) OnPauseRequested.Invoke(PauseRequest::PauseOnly);
}

// ---- the other questions ----

void GeneralManager::Cheat(int points) {
  CheatTarget* progression = engine::FindObjectOfType<CheatTarget>();
  if (!progression) return;
  // Values are only ever raised: with points at 1000, a stored 400 is lifted and a stored 2500 is
  // left alone. The notice is skipped if neither changes or others are still queued.
  const bool raiseXp = progression->storedXp() < points;
  const bool raiseCoins = progression->storedCurrency() < points;
  const bool announce = (raiseXp || raiseCoins) && !queueBusy;
  if (raiseXp) progression->CheatXp(points);
  if (raiseCoins) {
    progression->CheatCurrency(points);
    if (MoneyBump* bump = engine::FindObjectOfType<MoneyBump>()) bump->Animate();
  }
  // Straight into the queue: the cheat is announced in the main menu too.
  if (announce) Enqueue(BannerData("CHEAT ENABLED", "XP + MONEY", scoreIcon, false));
}

// With no run in the scene the answer is false, the same as for a run that is over.
bool GeneralManager::isGamePhase() const {
  const RunPhase* run = engine::FindObjectOfType<RunPhase>();
  return run && !run->isRunOver();
}

float GeneralManager::getAspectRatio() const {
  const engine::Window* window = engine::Window::Current();
  // Returns 0 without a window or with no height, which avoids the division; callers must not
  // divide by the result unchecked.
  if (!window || window->height() <= 0) return 0.0f;
  return static_cast<float>(window->width()) / static_cast<float>(window->height());
}

bool GeneralManager::isHalloween(CalendarDate date) {
  // True from 15 October to 1 November, both included.
  return (date.month == 10 && date.day > 14) || (date.month == 11 && date.day < 2);
}

// True from 8 to 31 December.
bool GeneralManager::isXmas(CalendarDate date) { return date.month == 12 && date.day > 7; }

// ---- the daily reward ----

bool GeneralManager::isRewardAvailable(CalendarDate today) const {
  if (!rewardLedger) return false;
  // Day numbers restart each year, so the year is compared as well: a stamp on day 365 of last
  // year is older than day 1 of this one. A stamp from today gives false.
  return rewardLedger->stampedYear() < today.year || rewardLedger->stampedDayOfYear() < today.dayOfYear();
}

void GeneralManager::StampReward(CalendarDate today) {
  if (rewardLedger) rewardLedger->Stamp(today.year, today.dayOfYear());
}

void GeneralManager::ResetRewardTimer() {
  if (rewardLedger) rewardLedger->ResetReward();
  ++dayCountDebug;
}
