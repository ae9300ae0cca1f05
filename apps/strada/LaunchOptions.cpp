#include "LaunchOptions.h"

std::string LaunchOptions::WindowOnlyOption() const {
  if (!screenshot.empty()) return "--screenshot";
  if (bench) return "--bench";
  return {};
}

bool LaunchOptions::OpensTheTitle() const {
  return !headless && stage.empty() && scene.empty() && !autopilot && !bench && !car && !unlockAll;
}
