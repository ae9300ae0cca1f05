/*
 * Turns a finished run into store writes and collects what changed in a receipt. Bank fixes the
 * order: XP first, then the stage records, the coins and the personal records. The helpers fill in
 * the same receipt, and some results are also sent to the game services when their manager exists.
 */
#include "game/progression/RunBank.h"

#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

namespace {

void ReportScore(LevelName stage, int64_t value) {
  if (GPManager::Instance) GPManager::Instance->ReportScore(GPIds::LeaderboardOf(stage), value);
}

}  // namespace

bool RunBank::IsRaceStage(LevelName stage) { return stage == LevelName::ChopperChase || stage == LevelName::DuskAndDawn; }

RunBankReceipt RunBank::Bank(const RunTally& run, const std::optional<RunEarnings>& earnings) {
  RunBankReceipt receipt;
  receipt.run = run;
  receipt.earnings = earnings;
  const int score = static_cast<int>(run.score);
  const int before = StoreKeys::Currency.Get();
  AddXp(score, receipt);
  // Measured before the earnings are added, so the two stay apart: 500 coins rising to 600 in
  // AddXp give a level reward of 100, and earnings of 250 then bring the balance to 850.
  receipt.levelReward = StoreKeys::Currency.Get() - before;
  StoreHighscore(run, score, receipt);
  if (earnings) {
    StoreKeys::Currency.Add(earnings->banked);
    receipt.coinsBanked = earnings->banked;
  }
  if (ScoreManager* scores = ScoreManager::Instance) {
    const std::vector<std::string> raised = scores->Enkat(run);
    receipt.recordsBroken.insert(receipt.recordsBroken.end(), raised.begin(), raised.end());
  }
  receipt.currency = StoreKeys::Currency.Get();
  return receipt;
}

void RunBank::AddXp(int score, RunBankReceipt& receipt) {
  ScoreManager* scores = ScoreManager::Instance;
  if (!scores) return;
  const int levelBefore = scores->previousLevel;
  scores->AddXp(score);
  receipt.xpAdded = score;
  scores->UpdateGameOverData();
  // Compared after both manager calls, so a level change made by either one counts.
  if (scores->previousLevel > levelBefore) receipt.newLevel = scores->previousLevel;
  receipt.stagesUnlocked = scores->recentStages;
  receipt.carsUnlocked = scores->recentCars;
}

void RunBank::StoreHighscore(const RunTally& run, int score, RunBankReceipt& receipt) {
  const StoreKey<int> best = StoreKeys::StageBest.For(run.stage);
  if (best.Get() < score) {
    best.Set(score);
    receipt.recordsBroken.emplace_back(best.name());
  }
  // Race stages keep a best score in the store too, but do not report it.
  if (!IsRaceStage(run.stage)) {
    if (score > 0) ReportScore(run.stage, score);
    return;
  }
  if (run.goal) StoreRaceTime(run, receipt);
}

void RunBank::StoreRaceTime(const RunTally& run, RunBankReceipt& receipt) {
  const float t = run.runSeconds;
  // Written as a negated comparison so that NaN is refused along with times under 5 s.
  if (!(t >= kShortestRaceTime)) return;
  const StoreKey<float> race = StoreKeys::StageRace.For(run.stage);
  const float stored = race.Get();
  // A stored value under 5 s means no time yet. With 0 stored, 62.5 is kept; later 60 replaces it
  // and 70 does not.
  if (stored < kShortestRaceTime || t < stored) {
    race.Set(t);
    receipt.recordsBroken.emplace_back(race.name());
  }
  if (GPManager::Instance) GPManager::Instance->ReportAchievementProgress(GPIds::achievement_finish_the_race, 100.0);
  // Sent in milliseconds, 62.5 s as 62500, whether or not it beat the stored time.
  ReportScore(run.stage, static_cast<int64_t>(t * 1000.0f));
}
