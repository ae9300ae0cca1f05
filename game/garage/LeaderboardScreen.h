#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/garage/ServicesPage.h"

namespace engine {
class GameObject;
class Text;
struct BoardScores;
}  // namespace engine
class TextRank;

// The leaderboard page of the main menu: the board of one stage, or the overall board, as the
// game services give it (the best entries with their ranks and the player's own), browsed
// stage by stage. A load that fails says so on the page, which stays usable.
class LeaderboardScreen : public ServicesPage {
 public:
  static constexpr int kRows = 10;
  static constexpr int kOverall = -1;  // the board index of the overall board

  struct Row {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> rank, name, value;
  };

  engine::Ref<engine::Text> boardTitle;
  std::vector<Row> rows;  // kRows of them, top first
  engine::Ref<engine::Text> playerLine;
  engine::Ref<TextRank> worldRank;  // the stored rank of the stage shown; hidden on the overall board
  int board = 0;                     // stage index, or kOverall

  void Previous();  // the board before, wrapping through the overall board
  void Next();
  void Load();      // asks the game services for the board shown

  void OnEnable() override;  // opens on the stage chosen last

 private:
  void Show(const engine::BoardScores& scores);
  void ShowTitle();
  void ClearRows();
  void Step(int by);
};
