/*
 * Reads the local date, falling back to 1 January 1970 if the conversion fails, and numbers days
 * by the Gregorian leap rule.
 */
#include "game/app/CalendarDate.h"

#include <ctime>

CalendarDate CalendarDate::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int CalendarDate::dayOfYear() const {
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Clamped so that the table index stays within 0 to 11.
  const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
  // 1 March 2024 gives 59 + 1 + 1 = 61.
  return kDaysBefore[m - 1] + day + (leap && m > 2 ? 1 : 0);
}
