/*
 * Fills a fixed list of progress rows from an answer that arrives later. Opening the page runs
 * Load, which blanks the rows, gets a service and a request number from BeginLoad and passes on a
 * callback. The callback leads to Show, which looks up each table entry in the answer by its
 * platform id and hands the result to ShowRow. Rows and table entries are paired by index alone,
 * so reordering one without the other puts progress under the wrong title.
 */
#include "game/garage/AchievementsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/Achievements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

namespace {

const engine::Color kDone{1.0f, 0.8f, 0.15f, 1.0f};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

const std::array<AchievementsScreen::Entry, 15> AchievementsScreen::kEntries = {{
    {GPIds::achievement_entry_level, "ENTRY LEVEL", "GAIN YOUR FIRST LEVEL"},
    {GPIds::achievement_level_20, "LEVEL 20", "REACH LEVEL 20"},
    {GPIds::achievement_level_50, "LEVEL 50", "REACH LEVEL 50"},
    {GPIds::achievement_professional_player, "PROFESSIONAL PLAYER", "EVERY SCORE MILESTONE IN ONE RUN"},
    {GPIds::achievement_too_far, "TOO FAR", "EVERY DISTANCE MILESTONE IN ONE RUN"},
    {GPIds::achievement_road_hog, "ROAD HOG", "EVERY NEAR-MISS MILESTONE IN ONE RUN"},
    {GPIds::achievement_demolition_derby, "DEMOLITION DERBY", "EVERY WRECK MILESTONE IN ONE RUN"},
    {GPIds::achievement_highway_hypnosis, "HIGHWAY HYPNOSIS", "ONE RUN OF TWO MINUTES"},
    {GPIds::achievement_finish_the_race, "FINISH THE RACE", "REACH THE GOAL OF A RACE STAGE"},
    {GPIds::achievement_one_long_boost, "ONE LONG BOOST", "ONE BOOST OF 10 SECONDS"},
    {GPIds::achievement_so_many_roads, "SO MANY ROADS", "OWN THE FOUR STAGES AFTER THE FIRST"},
    {GPIds::achievement_big_garage, "BIG GARAGE", "OWN 15 CARS"},
    {GPIds::achievement_fully_upgraded, "FULLY UPGRADED", "SPEED AND HANDLING OF A CAR AT LEVEL 5"},
    {GPIds::achievement_i_like_colors, "I LIKE COLORS", "EVERY PAINT OF THE GARAGE FOR A CAR"},
    {GPIds::achievement_got_some_wheels, "GOT SOME WHEELS", "WHEELS 1 TO 5 FOR A CAR"},
}};

void AchievementsScreen::OnEnable() { Load(); }

void AchievementsScreen::Load() {
  // The rows go back to 0% before anything can fail, so a load that ends without a list leaves no
  // figures from an earlier visit.
  for (const Row& row : rows) ShowRow(row, 0.0, false);
  SetText(summary, "");
  uint64_t request = 0;
  GPManager* services = BeginLoad(request);
  if (!services) return;
  // The answer may come after the page is gone or after a newer load has begun, so the callback
  // tests both before it touches the page.
  engine::Ref<AchievementsScreen> self(this);
  services->LoadAchievementList([self, request](engine::AchievementList list) {
    if (self && self->Latest(request)) self->Show(list);
  });
}

void AchievementsScreen::Show(const engine::AchievementList& list) {
  if (ShowFailure("ACHIEVEMENTS", list.status)) return;
  int completed = 0;
  // Bounded by both sizes: a page with fewer rows than entries shows the first ones, and a surplus
  // row stays at 0%.
  for (size_t i = 0; i < rows.size() && i < kEntries.size(); ++i) {
    const std::string id = GPManager::PlatformId(kEntries[i].id);
    const auto found = std::find_if(list.achievements.begin(), list.achievements.end(),
                                    [&id](const engine::AchievementProgress& a) { return a.id == id; });
    // An entry absent from the answer is no error; it shows as 0% and does not count as complete.
    const bool done = found != list.achievements.end() && found->completed;
    ShowRow(rows[i], found != list.achievements.end() ? found->percent : 0.0, done);
    if (done) ++completed;
  }
  SetText(summary, std::to_string(completed) + " OF " + std::to_string(kEntries.size()) + " COMPLETE");
  ShowStatus(list.offline ? "OFFLINE: THE PROGRESS KEPT ON THIS DEVICE" : "");
}

void AchievementsScreen::ShowRow(const Row& row, double percent, bool completed) {
  const double shown = std::clamp(percent, 0.0, 100.0);
  if (engine::Image* bar = row.bar.get()) bar->fillAmount = static_cast<float>(shown / 100.0);
  // DONE depends on the completed flag, not on the number. Rounding down keeps 99.7 at "99%", so
  // the row does not claim 100% early.
  SetText(row.progress, completed ? "DONE" : std::to_string(static_cast<int>(std::floor(shown))) + "%");
  if (engine::Text* title = row.title.get()) title->color = completed ? kDone : engine::colors::white;
}
