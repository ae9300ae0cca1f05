#include "engine/render/QualityProfile.h"

namespace engine {

QualityProfile QualityProfile::For(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return {0.6f, 0.55f, false, 2};
    case QualityLevel::Medium:
      return {0.8f, 0.8f, true, 4};
    case QualityLevel::High:
      break;
  }
  return {1.0f, 1.0f, true, 8};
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

}  // namespace engine
