#pragma once
#include <string_view>

// Game-services identifiers, named by their entry. The values are account configuration;
// until the game is registered with a platform each entry's value is its own name.
namespace GPIds {

inline constexpr std::string_view achievement_so_many_roads = "achievement_so_many_roads";
inline constexpr std::string_view achievement_big_garage = "achievement_big_garage";

}  // namespace GPIds
