/*
 * Pins the date ranges of the two seasonal themes by asking about fixed calendar days, and checks
 * that today's date is plausible and is the one used when no date is given. Halloween runs from 15
 * October to 1 November and Christmas from 8 to 31 December, with both ends included.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/app/CalendarDate.h"
#include "game/app/GeneralManager.h"

namespace {

// A day and the answer expected from each season check; the two are never both true in the table.
struct SeasonCase {
  CalendarDate date;
  bool halloween;
  bool xmas;
};

// Test names may hold only letters, digits and underscores, so the parts are joined as in
// 2023_10_14 and not with dashes.
std::string DateName(const CalendarDate& d) {
  return std::to_string(d.year) + "_" + std::to_string(d.month) + "_" + std::to_string(d.day);
}

// Used in failure messages, where dashes and the expected seasons are allowed.
void PrintTo(const SeasonCase& c, std::ostream* out) {
  *out << c.date.year << "-" << c.date.month << "-" << c.date.day << (c.halloween ? ", Halloween" : "")
       << (c.xmas ? ", Christmas" : "");
}

class SeasonDatesTest : public testing::TestWithParam<SeasonCase> {};

TEST_P(SeasonDatesTest, SeasonsKeepTheirFirstAndLastDays) {
  // Both checks run for each day, so a range that spilled into the other season would fail as
  // well.
  const SeasonCase& c = GetParam();
  EXPECT_EQ(GeneralManager::isHalloween(c.date), c.halloween);
  EXPECT_EQ(GeneralManager::isXmas(c.date), c.xmas);
}

// Both seasons on each side of their edges, in a common year and a leap year.
INSTANTIATE_TEST_SUITE_P(Boundaries, SeasonDatesTest,
                         testing::Values(SeasonCase{{2023, 10, 14}, false, false}, SeasonCase{{2023, 10, 15}, true, false},
                                         SeasonCase{{2023, 10, 31}, true, false}, SeasonCase{{2023, 11, 1}, true, false},
                                         SeasonCase{{2023, 11, 2}, false, false}, SeasonCase{{2023, 12, 7}, false, false},
                                         SeasonCase{{2023, 12, 8}, false, true}, SeasonCase{{2023, 12, 31}, false, true},
                                         SeasonCase{{2024, 1, 1}, false, false}, SeasonCase{{2024, 2, 29}, false, false},
                                         SeasonCase{{2024, 10, 14}, false, false}, SeasonCase{{2024, 10, 15}, true, false},
                                         SeasonCase{{2024, 11, 1}, true, false}, SeasonCase{{2024, 11, 2}, false, false},
                                         SeasonCase{{2024, 12, 7}, false, false}, SeasonCase{{2024, 12, 8}, false, true},
                                         SeasonCase{{2024, 12, 31}, false, true}),
                         [](const testing::TestParamInfo<SeasonCase>& info) { return DateName(info.param.date); });

TEST(CalendarDateTest, TodayIsADayOfTheLocalCalendar) {
  // The real date is not known to the test, so only its ranges can be checked.
  const CalendarDate today = CalendarDate::Today();
  EXPECT_GE(today.year, 2024);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
  EXPECT_GE(today.day, 1);
  EXPECT_LE(today.day, 31);
  EXPECT_EQ(GeneralManager::isXmas(), GeneralManager::isXmas(today)) << "the local calendar is the default";
}

}  // namespace
