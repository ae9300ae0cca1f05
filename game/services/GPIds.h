#pragma once
#include <array>
#include <string_view>

#include "game/assets/LevelName.h"

// The game-services entries the game names; their platform ids are configuration
// (Strada_ServiceIds, from assets/Strada_Assets/Strada_Services.json).
namespace GPIds {

inline constexpr std::string_view achievement_so_many_roads = "achievement_so_many_roads";
inline constexpr std::string_view achievement_big_garage = "achievement_big_garage";
inline constexpr std::string_view achievement_professional_player = "achievement_professional_player";
inline constexpr std::string_view achievement_too_far = "achievement_too_far";
inline constexpr std::string_view achievement_road_hog = "achievement_road_hog";
inline constexpr std::string_view achievement_demolition_derby = "achievement_demolition_derby";
inline constexpr std::string_view achievement_entry_level = "achievement_entry_level";
inline constexpr std::string_view achievement_level_20 = "achievement_level_20";
inline constexpr std::string_view achievement_level_50 = "achievement_level_50";
inline constexpr std::string_view achievement_highway_hypnosis = "achievement_highway_hypnosis";
inline constexpr std::string_view achievement_finish_the_race = "achievement_finish_the_race";
inline constexpr std::string_view achievement_fully_upgraded = "achievement_fully_upgraded";
inline constexpr std::string_view achievement_i_like_colors = "achievement_i_like_colors";
inline constexpr std::string_view achievement_got_some_wheels = "achievement_got_some_wheels";
inline constexpr std::string_view achievement_one_long_boost = "achievement_one_long_boost";
inline constexpr std::string_view leaderboard_overall = "leaderboard_overall";  // the score stages' bests added up

// One leaderboard per stage, in LevelName order; ChopperChase and DuskAndDawn keep goal
// times in milliseconds (lower is better), the others scores.
inline constexpr std::array<std::string_view, kLevelCount> kStageLeaderboards = {
    "leaderboard_motor_bay",     "leaderboard_sunny_coast",   "leaderboard_tsuki",
    "leaderboard_asa_district",  "leaderboard_suzume_forest", "leaderboard_kaze_road",
    "leaderboard_neon_daze",     "leaderboard_chopper_chase", "leaderboard_dusk_and_dawn",
    "leaderboard_nowhere_bridge", "leaderboard_devils_plains", "leaderboard_misty_hills",
};

// The stage's leaderboard; "noleaderboard" for a value outside LevelName.
constexpr std::string_view LeaderboardOf(LevelName stage) {
  const int index = static_cast<int>(stage);
  return IsLevelName(index) ? kStageLeaderboards[static_cast<size_t>(index)] : std::string_view("noleaderboard");
}

}  // namespace GPIds
