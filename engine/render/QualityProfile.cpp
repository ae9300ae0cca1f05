/*
 * Maps a quality level to its drawing limits and to a name, and finds a level from a name by
 * trying each one in turn.
 */
#include "engine/render/QualityProfile.h"

#include <algorithm>
#include <cctype>

namespace engine {

QualityProfile QualityProfile::For(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return {0.55f, false, 2};
    case QualityLevel::Medium:
      return {0.8f, true, 4};
    case QualityLevel::High:
      break;
  }
  // High leaves the switch by break and shares this return with a value outside the enum.
  return {1.0f, true, 8};
}

const char* QualityName(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return "Low";
    case QualityLevel::Medium:
      return "Medium";
    case QualityLevel::High:
      break;
  }
  return "High";
}

std::optional<QualityLevel> ParseQualityName(std::string_view name) {
  for (int i = 0; i < kQualityLevelCount; ++i) {
    const auto level = static_cast<QualityLevel>(i);
    const std::string_view known = QualityName(level);
    const auto sameLetter = [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // Given both end iterators, equal compares lengths too, so "hi" does not match "High".
    if (std::equal(name.begin(), name.end(), known.begin(), known.end(), sameLetter)) return level;
  }
  return std::nullopt;
}

}  // namespace engine
