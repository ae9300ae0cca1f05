#pragma once

// The page the main menu opens on when it is entered.
enum class AutoEnter { none = 0, levelSelect = 1, game = 2 };
