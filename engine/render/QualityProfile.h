#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class QualityLevel : uint8_t { Low = 0, Medium = 1, High = 2 };
inline constexpr int kQualityLevelCount = 3;

// What a quality level costs: how far of the camera's range is drawn, and which extras are on.
// Every level draws at the screen's size: scaling a smaller picture into the window costs a
// software rasteriser more than the pixels it saves, and the resolution presets already choose
// how many pixels the screen has.
struct QualityProfile {
  float drawDistance;  // fraction of the camera's far clip plane
  bool blobShadows;
  int maxSpotLights;

  static QualityProfile For(QualityLevel level);
};

const char* QualityName(QualityLevel level);  // "Low", "Medium", "High"
// The level a name stands for, in any letter case ("low", "HIGH"); nullopt for any other word.
std::optional<QualityLevel> ParseQualityName(std::string_view name);

}  // namespace engine
