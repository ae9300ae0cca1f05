/*
 * Shows one board at a time, with the index in board deciding the title, the entry asked for and
 * where a rank is stored. Opening the page or stepping sets that index and calls Load, which
 * writes the title, hides the old rows and requests the scores. The answer comes back to Show
 * through a callback, and only then do rows appear again.
 */
#include "game/garage/LeaderboardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/Leaderboards.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/utils/MyUtils.h"
#include "game/garage/TextRank.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

namespace {

const engine::Color kOwnRow{1.0f, 0.8f, 0.15f, 1.0f};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

std::string RankText(int rank) { return std::string("#").append(std::to_string(rank)); }

std::string_view EntryOf(int board) {
  return board == LeaderboardScreen::kOverall ? GPIds::leaderboard_overall : GPIds::LeaderboardOf(static_cast<LevelName>(board));
}

}  // namespace

void LeaderboardScreen::OnEnable() {
  board = GameManager::Instance ? static_cast<int>(GameManager::Instance->currentLevel) : 0;
  Load();
}

void LeaderboardScreen::Previous() { Step(-1); }
void LeaderboardScreen::Next() { Step(1); }

void LeaderboardScreen::Step(int by) {
  // Stages 0 to 11, then the overall board, round again.
  const int slots = kLevelCount + 1;
  // The overall board's index of -1 becomes the slot after the last stage, so that one modulo
  // covers the whole round.
  const int slot = board == kOverall ? kLevelCount : board;
  // Adding slots before the second modulo keeps a backward step from going negative. With 13
  // slots, stepping back from stage 0 gives -1, then 12, which is the overall board; stepping on
  // from 12 gives 0.
  const int next = ((slot + by) % slots + slots) % slots;
  board = next == kLevelCount ? kOverall : next;
  Load();
}

void LeaderboardScreen::ShowTitle() {
  const bool overall = board == kOverall;
  SetText(boardTitle, overall ? "OVERALL" : MyUtils::ToUpper(MyUtils::SplitCamelCase(LevelNameText(static_cast<LevelName>(board)))));
  if (TextRank* rank = worldRank.get()) {
    rank->gameObject().SetActive(!overall);
    if (!overall) rank->stage = static_cast<LevelName>(board);
  }
}

void LeaderboardScreen::ClearRows() {
  // Show activates only the rows it has entries for, so hiding them all here keeps a shorter board
  // from ending in rows of the previous one.
  for (const Row& row : rows) {
    if (row.root) row.root->SetActive(false);
  }
  SetText(playerLine, "");
}

void LeaderboardScreen::Load() {
  ShowTitle();
  ClearRows();
  uint64_t request = 0;
  GPManager* services = BeginLoad(request);
  if (!services) return;
  engine::Ref<LeaderboardScreen> self(this);
  services->LoadBoard(EntryOf(board), kRows, [self, request](engine::BoardScores scores) {
    // An answer for a board the player has already left is dropped here, or its scores would
    // appear under another board's title.
    if (self && self->Latest(request)) self->Show(scores);
  });
}

void LeaderboardScreen::Show(const engine::BoardScores& scores) {
  // On failure the title stays, the rows remain hidden and no rank is stored.
  if (ShowFailure("LEADERBOARD", scores.status)) return;
  const std::string own = scores.player ? scores.player->playerId : std::string();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!row.root || i >= scores.top.size()) continue;
    const engine::BoardEntry& entry = scores.top[i];
    row.root->SetActive(true);
    SetText(row.rank, RankText(entry.rank));
    SetText(row.name, MyUtils::ToUpper(entry.playerName));
    SetText(row.value, entry.formattedValue);
    // The player's row is recognised by id, since display names need not be unique.
    const engine::Color color = entry.playerId == own ? kOwnRow : engine::colors::white;
    for (const engine::Ref<engine::Text>* label : {&row.rank, &row.name, &row.value}) {
      if (*label) (*label)->color = color;
    }
  }
  if (scores.player) {
    SetText(playerLine, "YOU: " + RankText(scores.player->rank) + "   " + scores.player->formattedValue);
  } else {
    SetText(playerLine, "NO SCORE OF YOURS ON THIS BOARD YET");
  }
  // Returning here also skips the store below, so a rank from the scores on this device does not
  // replace the stored world rank.
  if (scores.offline) {
    ShowStatus("OFFLINE: THE SCORES KEPT ON THIS DEVICE");
    return;
  }
  ShowStatus(scores.top.empty() ? "NO SCORES YET" : "");
  // A world rank read here is as good as the one read after a run.
  if (board != kOverall && scores.player) StoreKeys::StageRank.For(static_cast<LevelName>(board)).Set(scores.player->rank);
}
