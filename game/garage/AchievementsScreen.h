#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/garage/ServicesPage.h"

namespace engine {
class Image;
class Text;
struct AchievementList;
}  // namespace engine

// The achievements page of the main menu: every achievement with what it asks and the
// player's progress as the game services keep it. A load that fails says so on the page,
// which stays usable.
class AchievementsScreen : public ServicesPage {
 public:
  struct Entry {
    std::string_view id;  // GPIds
    std::string_view title;
    std::string_view detail;
  };
  // In the configured order; a row of the page per entry.
  static const std::array<Entry, 15> kEntries;

  struct Row {
    engine::Ref<engine::Text> title, progress;
    engine::Ref<engine::Image> bar;  // filled by the progress
  };

  std::vector<Row> rows;  // one per entry, same order
  engine::Ref<engine::Text> summary;

  void Load();
  void OnEnable() override;  // loads afresh each time the page opens

 private:
  void Show(const engine::AchievementList& list);
  void ShowRow(const Row& row, double percent, bool completed);
};
