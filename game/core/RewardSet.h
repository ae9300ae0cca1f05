#pragma once

// What the daily reward draw handed out.
enum class RewardSet { Unset = 0, Coins = 1, Car = 2, Upgrade = 3 };
