#include "LaunchOptions.h"

std::string LaunchOptions::WindowOnlyOption() const {
  if (!screenshot.empty()) return "--screenshot";
  if (bench) return "--bench";
  return {};
}
