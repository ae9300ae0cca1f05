#pragma once
#include <string_view>

// The game's debug-log sink. The shipped game discards every line, so diagnostics never
// reach the platform log.
class MyDebug {
 public:
  MyDebug() = delete;
  static void Log(std::string_view message);
};
