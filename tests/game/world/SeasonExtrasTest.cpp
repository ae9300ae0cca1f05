/*
 * Checks that SeasonExtras shows or hides its two lists of decorations by date, first on bare
 * objects with a date set by the test, then on the player's car in a real play scene.
 */
#include "game/world/SeasonExtras.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Objects.h"
#include "game/app/GeneralManager.h"
#include "game/support/GameFixture.h"
#include "game/support/PlaySession.h"

namespace {

// The cases pin both edges of each season: Halloween runs from 15 October to 1 November inclusive,
// Christmas from 8 to 31 December, and the day on either side shows nothing.
struct SeasonCase {
  CalendarDate date;
  bool halloween, xmas;
};

std::string DateName(const CalendarDate& d) {
  // Months count from one, hence the minus one below. The year is left out, so two cases on the
  // same day of different years would get clashing test names.
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return kMonths[d.month - 1] + std::to_string(d.day);
}

void PrintTo(const SeasonCase& c, std::ostream* out) { *out << DateName(c.date); }

class SeasonExtrasTest : public GameFixture, public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(SeasonExtrasTest, EachSeasonsDecorationsShowOnlyOnItsDates) {
  const SeasonCase& c = GetParam();
  engine::GameObject* pumpkin = engine::CreateObject("Pumpkin");
  engine::GameObject* antlers = engine::CreateObject("Antlers");
  engine::GameObject* lights = engine::CreateObject("Lights");
  // Starts hidden while the antlers start visible, so the test sees decorations being switched on
  // as well as off.
  lights->SetActive(false);
  auto* extras = engine::CreateObject("Extras")->AddComponent<SeasonExtras>();
  extras->halloween = {pumpkin};
  extras->xmas = {antlers, lights};
  // Date and lists are set before the first frame, by whose end they must have been applied.
  extras->today = c.date;
  RunFrames(1);
  EXPECT_EQ(pumpkin->activeSelf(), c.halloween);
  EXPECT_EQ(antlers->activeSelf(), c.xmas);
  EXPECT_EQ(lights->activeSelf(), c.xmas);
}

INSTANTIATE_TEST_SUITE_P(Dates, SeasonExtrasTest,
                         ::testing::Values(SeasonCase{{2026, 10, 14}, false, false}, SeasonCase{{2026, 10, 15}, true, false},
                                           SeasonCase{{2026, 10, 31}, true, false}, SeasonCase{{2026, 11, 1}, true, false},
                                           SeasonCase{{2026, 11, 2}, false, false}, SeasonCase{{2026, 12, 7}, false, false},
                                           SeasonCase{{2026, 12, 8}, false, true}, SeasonCase{{2026, 12, 31}, false, true},
                                           SeasonCase{{2027, 1, 1}, false, false}, SeasonCase{{2026, 6, 20}, false, false}),
                         [](const ::testing::TestParamInfo<SeasonCase>& info) { return DateName(info.param.date); });

class CarSeasonExtrasTest : public PlaySessionTest {};

// The car the player drives carries both seasons' decorations and wears today's.
TEST_F(CarSeasonExtrasTest, TheCarWearsTodaysDecorations) {
  StartStage();
  RunFrames(2);
  auto* extras = player()->gameObject().GetComponent<SeasonExtras>();
  ASSERT_NE(extras, nullptr);
  // The sizes are asserted first because the checks below index element 0.
  ASSERT_EQ(extras->halloween.size(), 1u);
  ASSERT_EQ(extras->xmas.size(), 1u);
  // Compared with the game's own season check and not a fixed date, so the expectation holds on
  // whatever day the test runs.
  EXPECT_EQ(extras->halloween[0]->activeSelf(), GeneralManager::isHalloween());
  EXPECT_EQ(extras->xmas[0]->activeSelf(), GeneralManager::isXmas());
}

}  // namespace
