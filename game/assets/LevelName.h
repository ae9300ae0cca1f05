#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// The twelve stages. A value's name is the stage name text used in stored keys and the name
// of the stage's play scene.
enum class LevelName : int {
  MotorBay = 0,
  SunnyCoast = 1,
  TsukiHighway = 2,
  AsaDistrict = 3,
  SuzumeForest = 4,
  KazeRoad = 5,
  NeonDaze = 6,
  ChopperChase = 7,
  DuskAndDawn = 8,
  NowhereBridge = 9,
  DevilsPlains = 10,
  MistyHills = 11,
};

inline constexpr int kLevelCount = 12;

inline constexpr std::array<std::string_view, kLevelCount> kLevelNameTexts = {
    "MotorBay", "SunnyCoast",   "TsukiHighway", "AsaDistrict",   "SuzumeForest", "KazeRoad",
    "NeonDaze", "ChopperChase", "DuskAndDawn",  "NowhereBridge", "DevilsPlains", "MistyHills",
};

constexpr bool IsLevelName(int value) { return value >= 0 && value < kLevelCount; }

// The stage name text ("SunnyCoast"); empty for a value outside the enumeration.
constexpr std::string_view LevelNameText(LevelName stage) {
  const int index = static_cast<int>(stage);
  return IsLevelName(index) ? kLevelNameTexts[static_cast<size_t>(index)] : std::string_view();
}

// The stage whose name text this is, exactly as spelled.
constexpr std::optional<LevelName> ParseLevelName(std::string_view text) {
  for (int i = 0; i < kLevelCount; ++i) {
    if (kLevelNameTexts[static_cast<size_t>(i)] == text) return static_cast<LevelName>(i);
  }
  return std::nullopt;
}

// Every stage name text, comma separated, for messages.
inline std::string LevelNameList() {
  std::string list;
  for (std::string_view name : kLevelNameTexts) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}
