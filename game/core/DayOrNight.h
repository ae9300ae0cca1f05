#pragma once

// Lighting mode of a stage; Night and Rainy switch the car's low beams on.
enum class DayOrNight { Day = 0, Night = 1, Rainy = 2, Snowy = 3 };
