#pragma once
#include <string>

// One notice for the banner queue.
class BannerData {
 public:
  BannerData(std::string t, std::string u, std::string s, bool anim)
      : title(std::move(t)), unlockName(std::move(u)), sprite(std::move(s)), animateText(anim) {}

  std::string title;
  std::string unlockName;  // second line
  std::string sprite;      // icon
  bool animateText;
};
