#pragma once

// A day of the calendar, for the game's date questions (the seasons, the daily reward).
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  static CalendarDate Today();  // on the local calendar
  int dayOfYear() const;        // 1 for 1 January, up to 366
};
