#include "LaunchOptions.h"

std::string LaunchOptions::WindowOnlyOption() const {
  if (!screenshot.empty()) return "--screenshot";
  if (bench) return "--bench";
  if (resolution) return "--resolution";
  if (quality) return "--quality";
  return {};
}

bool LaunchOptions::OpensTheTitle() const {
  return !headless && stage.empty() && scene.empty() && !autopilot && !bench && !car && !unlockAll;
}
