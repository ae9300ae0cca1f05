/*
 * Fills and opens the results of a finished run. DisplayResults waits, has the game manager bank
 * the score, writes the figures from the resulting receipt and then messages the rows to slide and
 * count. The coin amounts come from that receipt and are not calculated here; earningRates only
 * supplies the rates. The two buttons pass their request to the play scene's handler.
 */
#include "game/hud/Strada_GameOverPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/core/utils/MyUtils.h"
#include "game/progression/StoreKeys.h"

namespace {

// Any label may be left unset in the scene; its value is then skipped.
void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
  if (label) label->text = value;
}

std::string Whole(int value) { return std::to_string(value); }

}  // namespace

int Strada_GameOverPanel::totalDistanceMoneyMP() const { return Strada_StradaProperties::Instance()._totalDistanceMoneyMP; }
int Strada_GameOverPanel::totalNearMissMoneyMP() const { return Strada_StradaProperties::Instance()._totalNearMissMoneyMP; }
int Strada_GameOverPanel::totalBoostSecsMoneyMP() const { return Strada_StradaProperties::Instance()._totalOverspeedMoneyMP; }
int Strada_GameOverPanel::totalOppositeDirectionMP() const {
  return Strada_StradaProperties::Instance()._totalOppositeDirectionMP;
}

// The values are matched by position, and all are integers, so a changed order would still compile
// but pay the wrong rates. The wreck rate is this panel's own field, the others come from the
// properties asset.
RunEarnings::Rates Strada_GameOverPanel::earningRates() const {
  return {totalDistanceMoneyMP(), totalNearMissMoneyMP(), totalBoostSecsMoneyMP(), totalBoostWreckMP,
          totalOppositeDirectionMP()};
}

std::string Strada_GameOverPanel::EndingTitle(bool timesUp, bool goal) {
  // Reaching the goal outranks the clock, so a run with both flags set reads as finished.
  if (goal) return "FINISHED!";
  return timesUp ? "TIME'S UP!" : "BUSTED";
}

std::string Strada_GameOverPanel::ScoreText(const RunTally& run) {
  if (run.goal) return MyUtils::floatToTimecodeString(run.runSeconds);
  if (run.goalLinePos > 0) {
    // The factor 1000 brings the distance to the unit of goalLinePos: a distance of 1.5 with the
    // line at 3000 gives 50.0%.
    const float share = run.distance * 1000.0f / static_cast<float>(run.goalLinePos) * 100.0f;
    return MyUtils::fixedText(share, 1) + "%";
  }
  // Rounded down first, so 1234.9 shows as 1234 and not as the next point, which was not reached.
  return MyUtils::fixedText(std::floor(run.score), 0);
}

engine::Routine Strada_GameOverPanel::DisplayResults(Strada_PlayerHandler* player) {
  // The run controller owns this routine: the panel and the car may be gone after the wait
  // (the scene left first, which banked the run on the way out).
  const engine::Ref<Strada_GameOverPanel> self = this;
  const engine::Ref<Strada_PlayerHandler> car = player;
  co_await engine::WaitRealSeconds{kResultsDelay};
  // Nothing of the panel may be touched before this test, since the routine can outlive it.
  if (!self) co_return;
  GameManager* gm = GameManager::Instance;
  // The play scene's own closing, due in this same frame, may not have come yet.
  if (gm && car) gm->StoreHighscore(static_cast<int>(car->score));
  // The rows register their message handlers in Awake, so the content is activated before the
  // messages below are sent.
  if (content) content->SetActive(true);
  SetText(busted, EndingTitle(gm && gm->timesUp, gm && gm->goal));
  // Without a receipt the labels keep the text they had. The figures must be written before
  // "GetNumber", which takes each label's text as its target and replaces it with 0.
  if (gm && gm->bankedRun()) ShowRun(*gm->bankedRun());
  // This only puts the rows at their starting places; they move in later updates, so "GetNumber"
  // still comes before any count starts.
  gameObject().SendMessage("Animate", true);
  gameObject().SendMessage("GetNumber", true);
  // Written after "GetNumber", so the balance is not taken as a count-up target.
  UpdateBank();
  FocusRestart();
}

void Strada_GameOverPanel::ShowRun(const RunBankReceipt& receipt) {
  const RunTally& run = receipt.run;
  SetText(totalScore, ScoreText(run));
  SetText(totalDistance, MyUtils::fixedText(run.distance, 2));
  SetText(totalNearMiss, Whole(run.nearMisses));
  SetText(totalBoostSeconds, MyUtils::fixedText(run.boostSeconds, 1));
  SetText(totalBoostWrecks, Whole(run.wrecks));
  // Seconds in the opposite direction count only on a two-way road; otherwise a plain 0 is shown.
  SetText(totalOppositeDirection, run.twoWay ? MyUtils::fixedText(run.oppositeSeconds, 1) : "0");
  SetText(totalDuration, MyUtils::floatToTimeString(run.runSeconds));
  // A receipt can come without earnings; the coin labels are then left alone.
  if (receipt.earnings) ShowEarnings(*receipt.earnings);
}

void Strada_GameOverPanel::ShowEarnings(const RunEarnings& earnings) {
  SetText(totalDistanceMoney, Whole(earnings.distance));
  SetText(totalNearMissMoney, Whole(earnings.nearMisses));
  SetText(totalBoostSecMoney, Whole(earnings.boost));
  SetText(totalBoostWreckMoney, Whole(earnings.wrecks));
  SetText(totalOppositeDirectionMoney, Whole(earnings.opposite));
  SetText(totalDurationMoney, Whole(earnings.duration));
  SetText(totalStageBonus, "X " + MyUtils::floatText(earnings.multiplier));
  SetText(totalStageBonusMoney, Whole(earnings.stageBonus));
  // The banked whole coins, so the total shown is what the bank received.
  SetText(totalMoney, Whole(earnings.banked));
}

// Reads the stored balance, so it has to run after the run is banked to include the new coins.
void Strada_GameOverPanel::UpdateBank() { SetText(currency, Whole(StoreKeys::Currency.Get())); }

void Strada_GameOverPanel::FocusRestart() {
  engine::UiSystem* ui = engine::UiSystem::Current();
  // Lets a keyboard or gamepad player restart without first moving to the button.
  if (ui && restartButton) ui->SetSelected(restartButton.get());
}

void Strada_GameOverPanel::RestartGame() {
  if (Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance()) flow->RestartGame();
}

void Strada_GameOverPanel::MainMenu() {
  if (Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance()) flow->MainMenu();
}
