#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ServiceStatus.h"

namespace engine {

// Score boards keep the highest value of each player; time boards (milliseconds) the lowest.
enum class BoardKind { Score, Time };

struct BoardDefinition {
  std::string id;
  BoardKind kind = BoardKind::Score;
};

// One player's place on a board.
struct BoardEntry {
  std::string playerId;
  std::string playerName;
  int rank = 0;  // 1 is the best
  int64_t value = 0;
  std::string formattedValue;  // the integer for scores, "h:mm:ss.ff" for times
};

// The answer to a board load: the best entries and the signed-in player's own.
struct BoardScores {
  ServiceStatus status;
  std::string board;
  std::vector<BoardEntry> top;
  std::optional<BoardEntry> player;  // absent when the player has no entry
  // The shared board could not be reached: these are the device's own entries.
  bool offline = false;
};

// "h:mm:ss.ff" of a time in milliseconds (hundredths cut, not rounded): 95250 is "0:01:35.25".
std::string FormatBoardTime(int64_t milliseconds);
std::string FormatBoardValue(BoardKind kind, int64_t value);

}  // namespace engine
