#pragma once
#include <string_view>

// Game-services identifiers, named by their entry. The values are account configuration;
// until the game is registered with a platform each entry's value is its own name.
namespace GPIds {

inline constexpr std::string_view achievement_so_many_roads = "achievement_so_many_roads";
inline constexpr std::string_view achievement_big_garage = "achievement_big_garage";
inline constexpr std::string_view achievement_professional_player = "achievement_professional_player";
inline constexpr std::string_view achievement_too_far = "achievement_too_far";
inline constexpr std::string_view achievement_road_hog = "achievement_road_hog";
inline constexpr std::string_view achievement_demolition_derby = "achievement_demolition_derby";

}  // namespace GPIds
