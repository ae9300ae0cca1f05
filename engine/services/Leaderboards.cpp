/*
 * Turns board values into display text, plain integers for scores and clock format for times.
 */
#include "engine/services/Leaderboards.h"

#include <cstdio>

namespace engine {

// Negative times show as zero; 3725678 ms gives 372567 hundredths and 3725 seconds, so
// "1:02:05.67".
std::string FormatBoardTime(int64_t milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  const int64_t hundredths = milliseconds / 10;
  const int64_t seconds = hundredths / 100;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                static_cast<long long>(hundredths % 100));
  return text;
}

std::string FormatBoardValue(BoardKind kind, int64_t value) {
  return kind == BoardKind::Time ? FormatBoardTime(value) : std::to_string(value);
}

}  // namespace engine
