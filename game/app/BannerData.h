#pragma once
#include <string>
#include <utility>

// One notice for the banner queue.
class BannerData {
 public:
  BannerData(std::string t, std::string u, std::string s, bool anim)
      : title(std::move(t)), unlockName(std::move(u)), sprite(std::move(s)), animateText(anim) {}

  std::string title;       // headline; "\n" breaks it
  std::string unlockName;  // detail line; a whole decimal number when animateText is set
  std::string sprite;      // icon chosen by the producer; carried, not drawn
  bool animateText;        // count the detail up from 0 instead of showing it at once
};
