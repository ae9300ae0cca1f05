#pragma once

// A day of the calendar, for the game's date questions (the seasons).
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  static CalendarDate Today();  // on the local calendar
};
